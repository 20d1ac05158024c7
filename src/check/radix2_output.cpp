#include "check/radix2_output.hpp"

#include "core/text_output.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit::check {
namespace {

std::size_t write_to(void* context, const char* bytes, std::size_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(context));
}

}  // namespace

bool write_radix2_output(TextInput& input, int taps, const char* source_name, OutputFile& destination) {
    if (!input.rewind()) return false;
    TextOutput output(write_to, destination.stream());
    const Outcome ending = write_radix2_file(input, output, taps, source_name);
    const bool closed = output.close();
    return ending.kind() == Ending::written && closed;
}

}  // namespace tapsplit::check
