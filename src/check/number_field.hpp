// One field of a line, read a character at a time as the author wrote it:
// whether it is a number in the repair's wider syntax (a decimal comma where
// commas are decimal marks, a D exponent), and the text the repaired copy
// gives it, which the converter reads with the same value.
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
    // The text kept of a field that is not a number, for messages and for
    // telling a NaN or an ellipsis from other text.
    static constexpr std::size_t sample_capacity = 24;

    explicit NumberField(CommaRole role) : role_(role) {}

    void start();
    void take(char c);

    // After the field's last character.
    bool is_number() const;
    // It begins as a number would: the converter reads a number from it.
    bool begins_as_number() const { return begins_as_number_; }
    // The characters of a field that is not a number, up to sample_capacity.
    std::string_view sample() const { return {sample_, sample_length_}; }
    std::uint64_t length() const { return length_; }

    // Of a number: what the repair changes in it.
    bool has_decimal_comma() const { return decimal_comma_; }
    bool has_d_exponent() const { return d_exponent_; }
    bool has_point() const { return point_ && !decimal_comma_; }
    // The converter would cut it after 64 stored characters.
    bool too_long() const { return stored_ > NumberBuffer::capacity; }

    // The number as the repaired copy writes it: the author's characters
    // with a decimal comma as a point and a D exponent as E; one too long
    // for the converter as its first 18 significant digits in exponent form
    // (d.ddddddddddddddddde+N), which has the same value under the 18-digit
    // rule. At most text_capacity characters, no terminator.
    static constexpr std::size_t text_capacity = NumberBuffer::capacity + 2;
    std::size_t repaired_text(char* out) const;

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

    void digit(char c);
    std::size_t rewritten(char* out) const;

    CommaRole role_;
    State state_ = State::start;
    std::uint64_t length_ = 0;
    std::uint64_t stored_ = 0;  // the characters the converter stores: all but a plus sign
    bool point_ = false;
    bool decimal_comma_ = false;
    bool d_exponent_ = false;
    bool negative_ = false;
    bool begins_as_number_ = false;
    bool exponent_negative_ = false;
    std::int64_t before_point_ = 0;  // digits before the point
    std::int64_t leading_zeros_ = 0;  // zeros before the first significant digit
    std::int64_t exponent_ = 0;  // its magnitude, held below 10^15
    char significant_[max_significant_digits] = {};
    std::size_t significant_count_ = 0;
    char kept_[text_capacity] = {};
    std::size_t kept_length_ = 0;
    char sample_[sample_capacity] = {};
    std::size_t sample_length_ = 0;
};

}  // namespace tapsplit::check
