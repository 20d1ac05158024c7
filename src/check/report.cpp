/*
 * Each diagnostic is counted by severity, handed to the collector if there is one, and printed
 * through show(), which the notes share. Notes and the summary change no count, and held_back()
 * reads what diagnostic() left unprinted.
 */
#include "check/report.hpp"

namespace tapsplit::check {

void Report::show(const char* file, std::uint64_t line, const char* kind, const MessageText& text) {
    MessageText place;
    place.name(file);
    if (line != 0) (place << ":").number(line);
    place << ": ";
    if (kind != nullptr) place << kind << ": ";
    put_text(out_, place);
    show_line(out_, text);
}

void Report::diagnostic(const char* file, std::uint64_t line, Severity severity, const MessageText& text) {
    (severity == Severity::warning ? warnings_ : errors_) += 1;
    // Comes before the limit is tested, so that the collector also gets the diagnostics that are
    // not printed.
    if (collector_ != nullptr) collector_->diagnostic(line, severity, text);
    if (shown_ == most_shown) {
        ++not_shown_;
        return;
    }
    ++shown_;
    show(file, line, severity == Severity::warning ? "warning" : "error", text);
}

// Leaves shown_ alone, so these lines use up none of the places that diagnostic() fills.
void Report::always(const char* file, std::uint64_t line, Severity severity, const MessageText& text) {
    (severity == Severity::warning ? warnings_ : errors_) += 1;
    if (collector_ != nullptr) collector_->diagnostic(line, severity, text);
    show(file, line, severity == Severity::warning ? "warning" : "error", text);
}

void Report::note(const char* file, const MessageText& text) { show(file, 0, nullptr, text); }

void Report::summary(const char* file, std::uint64_t taps, const MessageText& text) {
    note(file, text);
    if (collector_ != nullptr) collector_->summary(taps, text);
}

// Belongs after the last diagnostic: 53 calls of diagnostic() give "3 more diagnostics not shown
// (the first 50 are)".
void Report::held_back(const char* file) {
    if (not_shown_ == 0) return;
    MessageText text;
    text.number(not_shown_) << (not_shown_ == 1 ? " more diagnostic" : " more diagnostics")
                            << " not shown (the first ";
    text.number(most_shown) << " are)";
    note(file, text);
}

}  // namespace tapsplit::check
