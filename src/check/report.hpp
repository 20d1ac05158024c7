// The checker's diagnostics, one a line in the form compilers use, so that an
// editor's list of problems jumps to the line: FILE:LINE: warning: text. A
// long list stops after the first 50; one line then counts the rest. Every
// line is written whole, with its line end, however long the file's name.
#pragma once

#include <cstdint>
#include <cstdio>

#include "check/message_text.hpp"

namespace tapsplit::check {

enum class Severity { warning, error };

// For a caller in the same process that takes the diagnostics as data (a
// front end in another language): each diagnostic as it is counted, shown or
// held back, and the tap count of the summary. A text's names are parts of
// its own (MessageText::write() hands them over whole).
class Collector {
public:
    virtual void diagnostic(std::uint64_t line, Severity severity, const MessageText& text) = 0;
    virtual void summary(std::uint64_t taps, const MessageText& text) = 0;

protected:
    ~Collector() = default;
};

class Report {
public:
    static constexpr std::uint64_t most_shown = 50;

    explicit Report(std::FILE* out, Collector* collector = nullptr) : out_(out), collector_(collector) {}

    // FILE:LINE: warning: text, or FILE: warning: text for line 0 (a problem
    // of the whole file). Counted always; shown while fewer than 50 were.
    void diagnostic(const char* file, std::uint64_t line, Severity severity, const MessageText& text);
    // The same, never held back: for the few about the radix-2 file, and
    // where the check stops reading a source.
    void always(const char* file, std::uint64_t line, Severity severity, const MessageText& text);
    // FILE: text, such as the summary.
    void note(const char* file, const MessageText& text);
    // One line with the count of the diagnostics held back, if there were any.
    void held_back(const char* file);

    // The summary of the source: shown as a note, and given to the collector.
    void summary(const char* file, std::uint64_t taps, const MessageText& text);

    std::uint64_t warnings() const { return warnings_; }
    std::uint64_t errors() const { return errors_; }

private:
    void show(const char* file, std::uint64_t line, const char* kind, const MessageText& text);

    std::FILE* out_;
    Collector* collector_;
    std::uint64_t shown_ = 0;
    std::uint64_t not_shown_ = 0;
    std::uint64_t warnings_ = 0;
    std::uint64_t errors_ = 0;
};

}  // namespace tapsplit::check
