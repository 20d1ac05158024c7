// The checker's diagnostics path on any bytes as a direct coefficient file.
// Whatever the input, the check ends with one of its statuses, every line it
// writes is printable ASCII (bytes from the file come escaped), and its
// verdict is the converter's own: the summary names the status that the
// converter's run on the same file ends with, says "converts" exactly when
// that is 0, and then takes the file that run wrote (or left, after a pair
// sum stopped it) as matching; a file the run refuses is never compared.
//
// The converter writes its messages to the standard streams: run the target
// with -close_fd_mask=3 to keep them off the terminal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check/check_run.hpp"
#include "core/run.hpp"
#include "fuzz_check.hpp"
#include "fuzz_scratch.hpp"

namespace {

using tapsplit::fuzzing::Scratch;
using tapsplit::fuzzing::scratch;
using tapsplit::fuzzing::write_bytes;

// Runs the check with its output caught in memory.
struct Checked {
    int status = -1;
    std::string out;
};

Checked check(const char* const* words, std::size_t count) {
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&bytes, &size);
    FUZZ_CHECK(out != nullptr);
    std::FILE* err = std::fopen("/dev/null", "w");
    FUZZ_CHECK(err != nullptr);
    Checked checked;
    checked.status = tapsplit::check::check_run(count, words, {stdin, out, err});
    std::fclose(out);
    std::fclose(err);
    checked.out.assign(bytes, size);
    std::free(bytes);
    return checked;
}

void check_printable(const std::string& out) {
    std::size_t lines = 0;
    for (const char c : out) {
        if (c == '\n') {
            ++lines;
            continue;
        }
        FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    }
    FUZZ_CHECK(!out.empty() && out.back() == '\n');
    // The first 50 diagnostics, the count of the rest, the summary, and a
    // whole-file error and a Ctrl-Z warning that may come after them.
    FUZZ_CHECK(lines <= 50 + 3);
}

// The summary line about `name`: a quoted line can hold any text, but no
// diagnostic line starts with the name and ": summary: ".
std::string summary(const std::string& out, const std::string& name) {
    const std::string start = name + ": summary: ";
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        if (out.compare(at, start.size(), start) == 0) return out.substr(at, end - at);
        at = end + 1;
    }
    return {};
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The status the summary names for the converter's run: "(status N)".
int named_status(const std::string& verdict) {
    const std::size_t at = verdict.find(" (status ");
    FUZZ_CHECK(at != std::string::npos);
    return std::atoi(verdict.c_str() + at + 9);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    tapsplit::fuzzing::make_scratch("tapsplit-check-fuzz", "out.rad2");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& files = scratch();
    write_bytes(files.source, data, size);
    std::remove(files.destination.c_str());

    const char* alone[] = {"tapsplit-check", files.source.c_str()};
    const Checked checked = check(alone, 2);
    FUZZ_CHECK(checked.status == 0 || checked.status == 1 || checked.status == 2);
    check_printable(checked.out);

    const char* convert[] = {"tapsplit", files.source.c_str(), files.destination.c_str()};
    const int status = tapsplit::run(3, convert);
    const std::string verdict = summary(checked.out, files.source);
    FUZZ_CHECK(!verdict.empty());
    FUZZ_CHECK(named_status(verdict) == status);
    FUZZ_CHECK(contains(verdict, ": tapsplit converts this file (status 0)") == (status == 0));
    FUZZ_CHECK((checked.status != 2) == (status == 0));

    // A refused source leaves no file; one given anyway is not compared.
    const bool written = status == 0 || status == 129 || status == 132;
    if (!written) write_bytes(files.destination, data, size);
    const char* compare[] = {"tapsplit-check", files.source.c_str(), files.destination.c_str()};
    const Checked compared = check(compare, 3);
    FUZZ_CHECK(summary(compared.out, files.source) == verdict);
    FUZZ_CHECK(contains(summary(compared.out, files.destination),
                        status == 0 ? ": summary: matches what tapsplit writes"
                        : written   ? ": summary: matches the file tapsplit leaves"
                                    : ": summary: not compared: tapsplit refuses"));
    FUZZ_CHECK(compared.status == (status == 0 ? checked.status : 2));
    return 0;
}
