#include "check/report.hpp"

#include "check/message_text.hpp"
#include "core/console.hpp"

namespace tapsplit::check {

void Report::show(const char* file, std::uint64_t line, const char* kind, std::string_view text) {
    MessageText shown;
    shown.name(file);
    if (line != 0) (shown << ":").number(line);
    shown << ": ";
    if (kind != nullptr) shown << kind << ": ";
    shown << text << "\n";
    show_native(out_, shown.view());
}

void Report::diagnostic(const char* file, std::uint64_t line, Severity severity, std::string_view text) {
    (severity == Severity::warning ? warnings_ : errors_) += 1;
    if (collector_ != nullptr) collector_->diagnostic(line, severity, text);
    if (shown_ == most_shown) {
        ++not_shown_;
        return;
    }
    ++shown_;
    show(file, line, severity == Severity::warning ? "warning" : "error", text);
}

void Report::always(const char* file, std::uint64_t line, Severity severity, std::string_view text) {
    (severity == Severity::warning ? warnings_ : errors_) += 1;
    if (collector_ != nullptr) collector_->diagnostic(line, severity, text);
    show(file, line, severity == Severity::warning ? "warning" : "error", text);
}

void Report::note(const char* file, std::string_view text) { show(file, 0, nullptr, text); }

void Report::summary(const char* file, std::uint64_t taps, std::string_view text) {
    note(file, text);
    if (collector_ != nullptr) collector_->summary(taps, text);
}

void Report::held_back(const char* file) {
    if (not_shown_ == 0) return;
    MessageText text;
    text.number(not_shown_) << (not_shown_ == 1 ? " more diagnostic" : " more diagnostics")
                            << " not shown (the first ";
    text.number(most_shown) << " are)";
    note(file, text.view());
}

}  // namespace tapsplit::check
