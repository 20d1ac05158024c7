// The checker's diagnostics, one a line in the form compilers use, so that an
// editor's list of problems jumps to the line: FILE:LINE: warning: text.
//
// A problem met on many lines is one diagnostic, at its first line, with how
// many more lines have it and which come next; one of each kind and file, the
// kinds that explain whole lines first. With every_one, each line's
// diagnostic is shown where it is met instead. Every line is written whole,
// with its line end, however long the file's name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "check/diagnostic_kind.hpp"
#include "check/message_text.hpp"

namespace tapsplit::check {

// For a caller in the same process that takes the diagnostics as data (a
// front end in another language): each diagnostic as it is counted, every
// line's whether or not it is shown, and the tap count of the summary. A
// text's names are parts of its own (MessageText::write() hands them over whole).
class Collector {
public:
    virtual void diagnostic(std::uint64_t line, Severity severity, const MessageText& text) = 0;
    virtual void summary(std::uint64_t taps, const MessageText& text) = 0;

protected:
    ~Collector() = default;
};

class Report {
public:
    // At most this many kinds are shown for one file; a line then counts the rest.
    static constexpr std::uint64_t most_shown = 50;
    // A kind's diagnostic names this many of its further lines.
    static constexpr std::size_t lines_named = 3;

    enum class Mode { grouped, every_one, silent };

    explicit Report(std::FILE* out, Mode mode = Mode::grouped, Collector* collector = nullptr)
        : out_(out), mode_(mode), collector_(collector) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // FILE:LINE: warning: text, or FILE: warning: text for line 0 (a problem
    // of the whole file). Counted always; shown at show_kinds(), the first of
    // its kind with the lines of the others, or at once with every_one.
    void diagnostic(const char* file, std::uint64_t line, Kind kind, const MessageText& text);
    // Forgets every diagnostic of `kind` met so far, as if none had been
    // given: for a kind that the rest of the file shows to be another one.
    void withdraw(Kind kind);
    // Whether a diagnostic of `kind` has been given (and not withdrawn).
    bool has(Kind kind) const { return kinds_[index(kind)].lines != 0; }

    // Shows the diagnostics held for `file`, one of each kind, whole-line
    // kinds first, at most most_shown of them and then a line that counts
    // the rest; afterwards the report holds none.
    void show_kinds(const char* file);

    // The same form, never held back nor grouped: for the few about the
    // radix-2 file, and where the check stops reading a source.
    void always(const char* file, std::uint64_t line, Severity severity, const MessageText& text);
    // FILE:LINE: note: text, or FILE: note: text for line 0; not counted.
    void note(const char* file, std::uint64_t line, const MessageText& text);
    // FILE: text, such as the summary.
    void line(const char* file, const MessageText& text);
    // The summary of the source: shown as a line, and given to the collector.
    void summary(const char* file, std::uint64_t taps, const MessageText& text);

    // Each diagnostic leaves the report as it is met (with every_one, or to
    // a collector), and none can be taken back.
    bool streams() const { return mode_ == Mode::every_one || collector_ != nullptr; }

    std::uint64_t warnings() const { return warnings_; }
    std::uint64_t errors() const { return errors_; }
    // Whether every diagnostic given so far is of one of the `allowed` kinds
    // (none at all counts too).
    bool only(std::initializer_list<Kind> allowed) const;

private:
    struct Held {
        const char* file = nullptr;
        std::uint64_t first_line = 0;
        std::uint64_t last_line = 0;
        std::uint64_t count = 0;  // the diagnostics of this kind
        std::uint64_t lines = 0;  // the lines with one, the first included
        std::uint64_t next_lines[lines_named] = {};
        std::uint64_t order = 0;  // when the kind was first met
        MessageText text;
    };

    static std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }
    void show(const char* file, std::uint64_t line, const char* label, const MessageText& text);
    void show_held(const Held& held, Kind kind);

    std::FILE* out_;
    Mode mode_;
    Collector* collector_;
    std::uint64_t met_ = 0;
    std::uint64_t warnings_ = 0;
    std::uint64_t errors_ = 0;
    Held kinds_[kind_count] = {};
};

}  // namespace tapsplit::check
