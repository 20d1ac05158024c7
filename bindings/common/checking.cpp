#include "checking.hpp"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "check/check_run.hpp"
#include "check/message_text.hpp"
#include "check/report.hpp"

namespace tapsplit::frontend {
namespace {

class Collected final : public check::Collector {
public:
    explicit Collected(CheckResult& result) : result_(result) {}

    void diagnostic(std::uint64_t line, check::Severity severity, const check::MessageText& text) override {
        result_.diagnostics.push_back(
            {line, severity == check::Severity::warning ? "warning" : "error", check::whole_text(text)});
    }
    void summary(std::uint64_t taps, const check::MessageText& text) override {
        constexpr std::string_view lead = "summary: ";
        std::string shown = check::whole_text(text);
        if (std::string_view(shown).substr(0, lead.size()) == lead) shown.erase(0, lead.size());
        result_.taps = taps;
        result_.summary = shown;
    }

private:
    CheckResult& result_;
};

std::string whole_text(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

CheckResult check_file(const char* path) {
    CheckResult result;
    errno = 0;
    // Opened and read from, as the front ends read a file: a folder opens,
    // and only its read fails (EISDIR).
    std::FILE* probe = std::fopen(path, "rb");
    int error = probe == nullptr ? errno : 0;
    if (probe != nullptr) {
        std::fgetc(probe);
        if (std::ferror(probe) != 0) error = errno;
        std::fclose(probe);
    }
    if (probe == nullptr || error != 0) {
        result.status = check::status_cannot_run;
        result.error = error != 0 ? error : EIO;
        return result;
    }

    // The lines the program would show go nowhere; its complaints are kept.
    std::FILE* out = std::fopen("/dev/null", "wb");
    std::FILE* err = std::tmpfile();
    if (out == nullptr || err == nullptr) {
        result.status = check::status_cannot_run;
        result.error = errno != 0 ? errno : EIO;
        if (out != nullptr) std::fclose(out);
        if (err != nullptr) std::fclose(err);
        return result;
    }
    // A name is never an option, and "-" would be standard input.
    const std::string name = std::string_view(path) == "-" ? std::string("./-") : std::string(path);
    const char* const words[] = {"tapsplit-check", "--", name.c_str()};
    Collected collected(result);
    result.status = check::check_run(3, words, {nullptr, out, err, &collected});
    if (result.status == check::status_cannot_run) {
        // The program's name leads its message; a front end names itself.
        constexpr std::string_view lead = "tapsplit-check: ";
        result.problem = whole_text(err);
        if (std::string_view(result.problem).substr(0, lead.size()) == lead)
            result.problem.erase(0, lead.size());
    }
    std::fclose(out);
    std::fclose(err);
    return result;
}

}  // namespace tapsplit::frontend
