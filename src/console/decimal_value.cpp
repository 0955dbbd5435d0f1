#include "console/decimal_value.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace corvane {

namespace {

// A natural number in 32-bit limbs, the lowest first, with no high zero limb.
class Natural {
public:
    explicit Natural(std::uint32_t value) {
        if (value != 0) limbs_.push_back(value);
    }

    bool isZero() const { return limbs_.empty(); }

    std::int64_t bitLength() const {
        if (limbs_.empty()) return 0;
        return 32 * static_cast<std::int64_t>(limbs_.size() - 1) + std::bit_width(limbs_.back());
    }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            carry += static_cast<std::uint64_t>(limb) * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    void shiftLeft(std::int64_t bits) {
        if (limbs_.empty() || bits == 0) return;
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0);
    }

    void shiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = (limbs_[i] >> 1) | high;
        }
        trim();
    }

    bool atLeast(const Natural& other) const {
        if (limbs_.size() != other.limbs_.size()) return limbs_.size() > other.limbs_.size();
        for (std::size_t i = limbs_.size(); i-- > 0;)
            if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
        return true;
    }

    // this -= other, which is at most this.
    void subtract(const Natural& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t taken = i < other.limbs_.size() ? other.limbs_[i] : 0;
            const std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - taken - borrow;
            borrow = d < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
        }
        trim();
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr std::uint64_t infinityBits = 0x7FF0000000000000;

// std::bit_cast, which emscripten's libc++ does not have.
double doubleOfBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

double decimalValue(std::string_view digits, std::int64_t exponent) {
    // Leading zeros say nothing; trailing ones go into the exponent.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty()) return 0.0;
    const std::size_t last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - last - 1);
    digits = digits.substr(0, last + 1);
    // Settled by the number of digits: at least 10^309, beyond the largest
    // double, or less than 10^-324, under half the least subnormal.
    const auto count = static_cast<std::int64_t>(digits.size());
    if (exponent + count - 1 > 308) return infinity;
    if (exponent + count <= -324) return 0.0;

    // The value is numerator / denominator, both whole.
    Natural numerator(0);
    for (const char digit : digits) numerator.multiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
    Natural denominator(1);
    for (std::int64_t e = exponent; e > 0; --e) numerator.multiplyAdd(10, 0);
    for (std::int64_t e = exponent; e < 0; ++e) denominator.multiplyAdd(10, 0);

    // The quotient numerator * 2^shift / denominator in 54 or 55 bits: the
    // double's 53 and one to round by. Below the least normal double the
    // last bit a double keeps is 2^-1074, so the shift goes no further.
    const std::int64_t shift = std::min<std::int64_t>(54 + denominator.bitLength() - numerator.bitLength(), 1075);
    if (shift > 0) numerator.shiftLeft(shift);
    else denominator.shiftLeft(-shift);
    denominator.shiftLeft(54);
    std::uint64_t quotient = 0;
    for (int bit = 54; bit >= 0; --bit) {
        if (numerator.atLeast(denominator)) {
            numerator.subtract(denominator);
            quotient |= std::uint64_t{1} << bit;
        }
        denominator.shiftRightOne();
    }
    bool beyondHalf = !numerator.isZero();  // anything below the rounding bit
    std::int64_t scale = shift;             // the value is quotient * 2^-scale
    if (quotient >> 54 != 0) {
        beyondHalf = beyondHalf || (quotient & 1) != 0;
        quotient >>= 1;
        --scale;
    }
    const bool half = (quotient & 1) != 0;
    quotient >>= 1;
    if (half && (beyondHalf || (quotient & 1) != 0)) ++quotient;
    // The exponent field and the significand; the significand's leading bit
    // (2^52) adds one to the field, as a rounding up to 2^53 adds another.
    const std::uint64_t bits = (static_cast<std::uint64_t>(1075 - scale) << 52) + quotient;
    return bits >= infinityBits ? infinity : doubleOfBits(bits);
}

}  // namespace corvane
