#include "check/report.hpp"

#include <algorithm>

namespace tapsplit::check {
namespace {

const char* label_of(Severity severity) { return severity == Severity::warning ? "warning" : "error"; }

}  // namespace

void Report::show(const char* file, std::uint64_t line, const char* label, const MessageText& text) {
    if (mode_ == Mode::silent) return;
    MessageText place;
    place.name(file);
    if (line != 0) (place << ":").number(line);
    place << ": ";
    if (label != nullptr) place << label << ": ";
    put_text(out_, place);
    show_line(out_, text);
}

void Report::diagnostic(const char* file, std::uint64_t line, Kind kind, const MessageText& text) {
    Held& held = kinds_[index(kind)];
    (severity_of(kind) == Severity::warning ? warnings_ : errors_) += 1;
    ++held.count;
    if (collector_ != nullptr) collector_->diagnostic(line, severity_of(kind), text);
    if (mode_ == Mode::every_one) show(file, line, label_of(severity_of(kind)), text);
    // Another on a line already counted adds no line to name.
    if (held.lines != 0 && held.last_line == line) return;
    if (held.lines == 0) {
        held.file = file;
        held.first_line = line;
        held.order = met_++;
        if (mode_ == Mode::grouped) held.text = text;
    } else if (held.lines <= lines_named) {
        held.next_lines[held.lines - 1] = line;
    }
    held.last_line = line;
    ++held.lines;
}

void Report::withdraw(Kind kind) {
    Held& held = kinds_[index(kind)];
    (severity_of(kind) == Severity::warning ? warnings_ : errors_) -= held.count;
    held = Held{};
}

bool Report::only(std::initializer_list<Kind> allowed) const {
    for (std::size_t i = 0; i < kind_count; ++i) {
        if (kinds_[i].lines != 0 &&
            std::find(allowed.begin(), allowed.end(), static_cast<Kind>(i)) == allowed.end())
            return false;
    }
    return true;
}

void Report::show_held(const Held& held, Kind kind) {
    MessageText text = held.text;
    const std::uint64_t more = held.lines - 1;
    if (more != 0) {
        (text << "; the same on ").number(more) << (more == 1 ? " more line (" : " more lines (");
        const std::uint64_t named = more < lines_named ? more : lines_named;
        for (std::uint64_t i = 0; i < named; ++i) (text << (i == 0 ? "" : ", ")).number(held.next_lines[i]);
        text << (more > lines_named ? ", ...)" : ")");
    }
    // A line can hold several of a kind (the pieces of one long line): the
    // count says how many the summary's figure holds.
    if (held.count > held.lines) {
        if (more == 0) {
            (text << "; the same ").number(held.count - 1)
                << (held.count == 2 ? " more time" : " more times") << " on this line";
        } else {
            (text << "; ").number(held.count) << " in all";
        }
    }
    show(held.file, held.first_line, label_of(severity_of(kind)), text);
}

void Report::show_kinds(const char* file) {
    if (mode_ == Mode::grouped) {
        // Whole-line kinds first, each group in the order the kinds were met.
        std::size_t order[kind_count];
        std::size_t held = 0;
        for (std::size_t i = 0; i < kind_count; ++i) {
            if (kinds_[i].lines != 0) order[held++] = i;
        }
        std::sort(order, order + held, [this](std::size_t a, std::size_t b) {
            const bool a_whole = explains_whole_line(static_cast<Kind>(a));
            const bool b_whole = explains_whole_line(static_cast<Kind>(b));
            if (a_whole != b_whole) return a_whole;
            return kinds_[a].order < kinds_[b].order;
        });
        const std::size_t shown = held < most_shown ? held : most_shown;
        for (std::size_t i = 0; i < shown; ++i) show_held(kinds_[order[i]], static_cast<Kind>(order[i]));
        if (held > shown) {
            MessageText text;
            text.number(held - shown)
                << (held - shown == 1 ? " more kind of diagnostic" : " more kinds of diagnostic")
                << " not shown (the first ";
            text.number(most_shown) << " are)";
            line(file, text);
        }
    }
    for (Held& held : kinds_) held = Held{};
}

void Report::always(const char* file, std::uint64_t line, Severity severity, const MessageText& text) {
    (severity == Severity::warning ? warnings_ : errors_) += 1;
    if (collector_ != nullptr) collector_->diagnostic(line, severity, text);
    show(file, line, label_of(severity), text);
}

void Report::note(const char* file, std::uint64_t line, const MessageText& text) {
    show(file, line, "note", text);
}

void Report::line(const char* file, const MessageText& text) { show(file, 0, nullptr, text); }

void Report::summary(const char* file, std::uint64_t taps, const MessageText& text) {
    line(file, text);
    if (collector_ != nullptr) collector_->summary(taps, text);
}

}  // namespace tapsplit::check
