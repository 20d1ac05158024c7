#include "run.hpp"

#include <cstdio>

#include "console.hpp"
#include "source_file.hpp"
#include "text_input.hpp"
#include "text_output.hpp"
#include "validation.hpp"
#include "writing_passes.hpp"

namespace tapsplit {
namespace {

constexpr const char* usage_text =
    "USAGE:\ttapsplit <direct coeff src file>  <rad-2 FIR coeff dest. file> \n"
    "    This routine converts direct FIR coefficients into  \n"
    "    radix-2 FIR coefficients for POLYDUO. \n";

int refuse_opening(const char* name) {
    show(stderr, "Error opening ", name, "\n");
    return status_refused;
}

int convert(SourceFile& source, const char* source_name, const char* destination_name) {
    TextInput input(source.file);
    if (source.spool != nullptr) input.copy_to(source.spool);

    const int taps = count_taps(input);
    if (taps == 0) return status_refused;
    // A source read through a copy is only as good as the copy.
    if (!input.rewind()) return refuse_opening(source_name);

    // Opening the destination empties it: only now, after the whole input has
    // been accepted, and never when it is the file being read.
    if (is_same_file(source, destination_name)) {
        show(stderr, "Error: source and destination are the same file\n");
        return status_refused;
    }
    std::FILE* destination = std::fopen(destination_name, "wb");
    if (destination == nullptr) return refuse_opening(destination_name);

    TextOutput output(destination);
    return write_radix2_file(input, output, taps, source_name);
}

}  // namespace

int run(std::size_t word_count, const char* const* words) {
    if (word_count < 3) {
        show(stdout, usage_text);
        return status_refused;
    }
    const char* source_name = words[1];
    const char* destination_name = words[2];

    SourceFile source;
    if (!open_source(source_name, source)) return refuse_opening(source_name);
    const int status = convert(source, source_name, destination_name);
    close_source(source);
    return status;
}

}  // namespace tapsplit
