// A small unsigned big integer for the tests: just enough to compute powers of
// ten, their reciprocals and the exact values of doubles and decimals,
// independently of the code under test.
#pragma once

#include <cstdint>
#include <vector>

namespace tapsplit::testing {

// The value is held in base 2^32 limbs, and zero is the empty vector. No operation may leave a
// zero limb on top: less_than decides by limb count first, equals compares the vectors directly,
// and is_zero only asks whether there are limbs at all.
class ExactInteger {
public:
    explicit ExactInteger(std::uint64_t n = 0) {
        for (; n != 0; n >>= 32) limbs_.push_back(static_cast<std::uint32_t>(n));
    }

    static ExactInteger power_of_ten(int n) {
        ExactInteger x(1);
        while (n-- > 0) x.multiply_small(10);
        return x;
    }

    // The largest product plus carry is (2^32 - 1) × 2^32, which fits 64 bits, so the final carry
    // needs at most one new limb. The factor must not be zero, since limbs that become zero are
    // not removed here.
    void multiply_small(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void shift_left_one() {
        std::uint32_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint32_t next = limb >> 31;
            limb = (limb << 1) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    // A 32-bit limb times a 64-bit factor needs up to 96 bits, hence the 128-bit intermediate. The
    // carry can reach 64 bits, so up to two limbs are appended at the end.
    void multiply_word(std::uint64_t factor) {
        __extension__ using wide = unsigned __int128;
        wide carry = 0;
        for (auto& limb : limbs_) {
            const wide product = static_cast<wide>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        for (; carry != 0; carry >>= 32) limbs_.push_back(static_cast<std::uint32_t>(carry));
        // A zero factor has turned each limb into zero; clearing them restores the empty form of
        // zero.
        if (factor == 0) limbs_.clear();
    }

    void shift_left(int bits) {
        // Zero has to leave early, because the whole limbs inserted below would give it a
        // non-empty form.
        if (is_zero() || bits <= 0) return;
        const int whole = bits / 32;
        const int part = bits % 32;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(whole), 0);
        // Without this return the loop would shift a 32-bit limb right by 32, which is undefined.
        if (part == 0) return;
        std::uint32_t carry = 0;
        for (std::size_t i = static_cast<std::size_t>(whole); i < limbs_.size(); ++i) {
            const std::uint32_t next = limbs_[i] >> (32 - part);
            limbs_[i] = (limbs_[i] << part) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }

    void add(const ExactInteger& other) {
        if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum =
                std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    // Requires *this >= other.
    void subtract(const ExactInteger& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t d = std::int64_t{limbs_[i]} - borrow -
                             (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            // A negative d is at least -2^32, so adding 2^32 once brings it back into limb range.
            // For 2^32 - 1 the low limb gives d = -1, stored as 0xFFFFFFFF with a borrow, and the
            // upper limb becomes 0 for trim to remove.
            borrow = d < 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        trim();
    }

    bool less_than(const ExactInteger& other) const {
        if (limbs_.size() != other.limbs_.size()) return limbs_.size() < other.limbs_.size();
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
        }
        return false;
    }

    bool equals(const ExactInteger& other) const { return limbs_ == other.limbs_; }

    bool is_zero() const { return limbs_.empty(); }

    // The position of the highest set bit plus one: 2^32 has two limbs and gives 32 + 1 = 33.
    int bit_length() const {
        if (limbs_.empty()) return 0;
        int n = static_cast<int>(limbs_.size() - 1) * 32;
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++n;
        return n;
    }

    bool bit(int i) const {
        const std::size_t limb = static_cast<std::size_t>(i / 32);
        // Testing i >= 0 first keeps a negative index away from the shift; positions above the top
        // limb read as zero.
        return i >= 0 && limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1) != 0;
    }

    // Bits low to low + 63: floor(*this / 2^low) mod 2^64.
    std::uint64_t bits_from(int low) const {
        const std::size_t first = static_cast<std::size_t>(low / 32);
        const int part = low % 32;
        std::uint64_t window[3] = {};  // 96 bits from limb `first` up, enough for any `part`
        for (std::size_t i = 0; i < 3; ++i) {
            if (first + i < limbs_.size()) window[i] = limbs_[first + i];
        }
        const std::uint64_t low64 = window[0] | (window[1] << 32);
        // A zero part would shift window[2] by 64, which is undefined. With low = 40 the window
        // starts at bit 32 and part is 8: low64 supplies 56 bits and window[2] the top 8.
        if (part == 0) return low64;
        return (low64 >> part) | (window[2] << (64 - part));
    }

    bool any_bit_below(int i) const {
        for (int j = 0; j < i; ++j) {
            if (bit(j)) return true;
        }
        return false;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;  // least significant first
};

}  // namespace tapsplit::testing
