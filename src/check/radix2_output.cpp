#include "check/radix2_output.hpp"

#include "core/counting_pass.hpp"
#include "core/text_output.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit::check {
namespace {

std::size_t write_to(void* context, const char* bytes, std::size_t count) {
    return std::fwrite(bytes, 1, count, static_cast<std::FILE*>(context));
}

}  // namespace

// As tapsplit runs: the counting pass, whose tap count and checksum the
// writing passes hold the source to, then the three sections.
bool write_radix2_output(TextInput& input, const char* source_name, OutputFile& destination) {
    if (!input.rewind()) return false;
    const TapCount counted = count_taps(input);
    if (counted.refusal || !input.rewind()) return false;
    TextOutput output(write_to, destination.stream());
    const Outcome ending = write_radix2_file(input, output, counted, source_name);
    const bool closed = output.close();
    return ending.kind() == Ending::written && closed;
}

}  // namespace tapsplit::check
