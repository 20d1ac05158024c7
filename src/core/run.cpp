#include "core/run.hpp"

#include <cstdio>

#include "core/counting_pass.hpp"
#include "core/outcome.hpp"
#include "core/same_file.hpp"
#include "core/source_file.hpp"
#include "core/text_input.hpp"
#include "core/text_output.hpp"
#include "core/writing_passes.hpp"

namespace tapsplit {
namespace {

int convert(SourceFile& source, const char* source_name, const char* destination_name) {
    TextInput input(source.file);
    if (source.spool != nullptr) input.copy_to(source.spool);

    const TapCount count = count_taps(input);
    if (count.refusal) return report(*count.refusal);
    // A source read through a copy is only as good as the copy.
    if (!input.rewind()) return report(Outcome::naming(Ending::cannot_open, source_name));

    // Opening the destination empties it: only now, after the whole input has
    // been accepted, and never when it is the file being read.
    if (is_same_file({source_name, source.file}, {destination_name, nullptr}))
        return report(Outcome(Ending::same_file));
    std::FILE* destination = std::fopen(destination_name, "wb");
    if (destination == nullptr) return report(Outcome::naming(Ending::cannot_open, destination_name));

    TextOutput output(destination);
    return report_then_close(write_radix2_file(input, output, count, source_name), output);
}

}  // namespace

int run(std::size_t word_count, const char* const* words) {
    if (word_count < 3) return report(Outcome(Ending::usage));
    const char* source_name = words[1];
    const char* destination_name = words[2];

    SourceFile source;
    if (!open_source(source_name, source)) return report(Outcome::naming(Ending::cannot_open, source_name));
    const int status = convert(source, source_name, destination_name);
    close_source(source);
    return status;
}

}  // namespace tapsplit
