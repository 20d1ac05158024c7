// One field of a line, read as the author wrote it: whether it is a number in
// the repair's wider syntax (a decimal comma where commas are decimal marks,
// a D exponent), and the text the repaired copy gives it, which the converter
// reads with the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <tapsplit/numtext.hpp>

namespace tapsplit::check {

// What a comma is in the file being repaired.
enum class CommaRole { separator, decimal_mark };

class NumberField {
public:
    // The characters kept of a field: all of any number the converter stores
    // whole (64 and two plus signs), the start of a longer one or of text.
    static constexpr std::size_t kept_capacity = NumberBuffer::capacity + 2;
    // The characters a message shows of a field that is not a number.
    static constexpr std::size_t sample_capacity = 24;
    // The most characters repaired_text() gives.
    static constexpr std::size_t text_capacity = kept_capacity;

    explicit NumberField(CommaRole role) : role_(role) {}

    void start();
    // Takes the field's next characters, up to the first that `in_field`
    // (indexed by byte) does not hold, and returns how many it took.
    std::size_t take(const char* chars, std::size_t count, const bool* in_field);

    // The field's characters in one go where they are one whole plain number
    // (a sign, digits with a point, an exponent, all kept) that ends where
    // the characters end or where `in_field` holds the next one not: how
    // many it took, or 0, with nothing taken, for any other field. Called
    // after start(). Inline wherever it is called (see number_field_plain.hpp).
    [[gnu::always_inline]] inline std::size_t take_plain(const char* chars, std::size_t count,
                                                         const bool* in_field);

    // After the field's last character.
    bool is_number() const {
        return state_ == State::digits || state_ == State::point_after_digits || state_ == State::fraction ||
               state_ == State::exponent_digits;
    }
    // It begins as a number would: the converter reads a number from it.
    bool begins_as_number() const { return begins_as_number_; }
    // The first characters of a field that is not a number.
    std::string_view sample() const {
        return {kept_, kept_length_ < sample_capacity ? kept_length_ : sample_capacity};
    }

    // Of a number: what the repair changes in it.
    bool has_decimal_comma() const { return decimal_comma_; }
    bool has_d_exponent() const { return d_exponent_; }
    bool has_point() const { return point_ && !decimal_comma_; }
    // Its decimal comma stands between two digits.
    bool has_digits_around_comma() const {
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        return decimal_comma_ && comma_at_ > 0 && comma_at_ + 1 < kept_length_ &&
               digit(kept_[comma_at_ - 1]) && digit(kept_[comma_at_ + 1]);
    }
    // The converter would cut it after 64 stored characters.
    bool too_long() const { return stored_ > NumberBuffer::capacity; }

    // The number as the repaired copy writes it, as a view of `room`
    // (text_capacity characters) or of the field itself: the author's
    // characters with a decimal comma as a point and a D exponent as E; one
    // too long for the converter as its first 18 significant digits in
    // exponent form (d.ddddddddddddddddde+N), which has the same value under
    // the 18-digit rule.
    std::string_view repaired_text(char* room) const;
    // The same text written at `out` (room for text_capacity characters):
    // its length. The repaired copy takes it straight into its block.
    std::size_t write_repaired(char* out) const;

private:
    enum class State : unsigned char {
        start,
        sign,
        digits,
        point_first,  // a point before any digit
        point_after_digits,
        fraction,
        exponent_letter,
        exponent_sign,
        exponent_digits,
        text,
    };

    // What a number too long to keep needs for its rewrite, counted from the
    // characters before the current one in `state`.
    struct LongNumber {
        bool exponent_negative = false;
        std::int64_t before_point = 0;  // digits before the point
        std::int64_t leading_zeros = 0;  // zeros before the first significant digit
        std::int64_t exponent = 0;  // its magnitude, held below 10^15
        char significant[max_significant_digits] = {};
        std::size_t significant_count = 0;

        void take(char c, State state);
    };

    LongNumber replayed(const char* chars, std::size_t count);
    void step(char c);
    std::size_t rewritten(char* out) const;

    CommaRole role_;
    State state_ = State::start;
    std::uint64_t length_ = 0;
    std::uint64_t stored_ = 0;  // the characters the converter stores: all but a plus sign
    bool point_ = false;
    bool decimal_comma_ = false;
    bool d_exponent_ = false;
    bool begins_as_number_ = false;
    bool counting_long_ = false;  // the field outgrew kept_, and long_ follows it
    LongNumber long_;
    // As written; eight bytes to spare for the copy of a plain number, eight at a time.
    char kept_[kept_capacity + 8] = {};
    std::size_t kept_length_ = 0;
    std::size_t position_ = 0;  // of the character step() takes, in the field
    std::size_t comma_at_ = 0;  // of a decimal comma, in kept_
    std::size_t letter_at_ = 0;  // of a D exponent letter, in kept_
};

}  // namespace tapsplit::check

#include "check/number_field_plain.hpp"  // IWYU pragma: export
