// The checker's diagnostics path on any bytes as a direct coefficient file.
// Whatever the input, the check ends with one of its statuses, every line it
// writes is printable ASCII (bytes from the file come escaped), and its
// verdict is the converter's own: the summary names the status that the
// converter's run on the same file ends with, says "converts" exactly when
// that is 0, and then takes the file that run wrote (or left, after a pair
// sum stopped it) as matching; a file the run refuses is never compared. With
// --fix it never crashes, and a FIXED it writes holds the source's numbers
// only and is a file tapsplit converts, and what --fix says of FIXED is what
// the check of that file says.
//
// The converter writes its messages to the standard streams: run the target
// with -close_fd_mask=3 to keep them off the terminal.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "check/check_run.hpp"
#include "core/run.hpp"
#include "fix_property.hpp"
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
    // One diagnostic of each kind, at most 50, the count of the rest, the
    // summaries; with --fix the repair notes and the check of FIXED as well.
    FUZZ_CHECK(lines <= 2 * (50 + 3) + 20);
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

// The lines of `out` that begin with `name` and a colon.
std::string lines_about(const std::string& out, const std::string& name) {
    std::string kept;
    for (std::size_t at = 0; at < out.size();) {
        std::size_t end = out.find('\n', at);
        end = end == std::string::npos ? out.size() : end + 1;
        if (out.compare(at, name.size() + 1, name + ":") == 0) kept.append(out, at, end - at);
        at = end;
    }
    return kept;
}

// The status the summary names for the converter's run: "(status N)".
int named_status(const std::string& verdict) {
    const std::size_t at = verdict.find(" (status ");
    FUZZ_CHECK(at != std::string::npos);
    return std::atoi(verdict.c_str() + at + 9);
}

// --fix on the same bytes: whenever it writes FIXED, tapsplit converts FIXED
// (the check ends with 0 or 1), and FIXED holds only the source's numbers.
void check_repair(const std::uint8_t* data, std::size_t size) {
    const Scratch& files = scratch();
    const std::string fixed = files.folder + "/fixed.txt";
    std::remove(fixed.c_str());
    const char* repair[] = {"tapsplit-check", "--fix", fixed.c_str(), files.source.c_str()};
    const Checked repaired = check(repair, 4);
    check_printable(repaired.out);
    std::FILE* written = std::fopen(fixed.c_str(), "rb");
    FUZZ_CHECK((written != nullptr) == (repaired.status == 0 || repaired.status == 1));
    if (written == nullptr) {
        FUZZ_CHECK(repaired.status == 2);
        return;
    }
    std::string bytes;
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, written)) > 0) bytes.append(block, got);
    std::fclose(written);
    // A source that needs nothing is FIXED, byte for byte.
    if (contains(repaired.out, ": note: nothing to repair: copied byte for byte\n"))
        FUZZ_CHECK(bytes == std::string(reinterpret_cast<const char*>(data), size));
    const char* again[] = {"tapsplit-check", fixed.c_str()};
    const Checked fixed_check = check(again, 2);
    FUZZ_CHECK(fixed_check.status == 0 || fixed_check.status == 1);
    // FIXED is checked as it is written, not read back: what --fix says of
    // it is what the check of the file says.
    FUZZ_CHECK(repaired.status == fixed_check.status);
    FUZZ_CHECK(lines_about(repaired.out, fixed) == fixed_check.out);
    tapsplit::fuzzing::check_repaired_numbers(std::string(reinterpret_cast<const char*>(data), size), bytes,
                                              repaired.out);
    std::remove(fixed.c_str());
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

    check_repair(data, size);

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
