#include "console/decimal_value.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The decimal digits of k x 2^twos x 5^fives, worked out digit by digit:
// the exact halfway points between doubles are such numbers over a power
// of ten.
std::string digitsOf(std::uint64_t k, int twos, int fives) {
    std::vector<int> digits;  // lowest first
    for (; k != 0; k /= 10) digits.push_back(static_cast<int>(k % 10));
    const auto times = [&digits](int factor) {
        int carry = 0;
        for (int& d : digits) {
            const int v = d * factor + carry;
            d = v % 10;
            carry = v / 10;
        }
        for (; carry != 0; carry /= 10) digits.push_back(carry % 10);
    };
    for (int i = 0; i < twos; ++i) times(2);
    for (int i = 0; i < fives; ++i) times(5);
    std::string text;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) text += static_cast<char>('0' + *d);
    return text;
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr double largest = std::numeric_limits<double>::max();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Ties go to the even significand; anything past a tie, however far down
// its digits, goes up; at the ends, the subnormals, 0 and infinity.
TEST(DecimalValue, RoundsToNearestTiesToEven) {
    const std::string halfLeast = digitsOf(1, 0, 1075);                 // 2^-1075, half the least subnormal
    const std::string aboveMax = digitsOf((1ULL << 54) - 1, 970, 0);    // the largest double and a half step
    std::string belowAboveMax = aboveMax;
    --belowAboveMax.back();                                            // its last digit is not 0
    struct Case {
        std::string digits;
        std::int64_t exponent;
        double expected;
    };
    const Case cases[] = {
        {"9007199254740993", 0, 0x1p53},                          // 2^53 + 1: a tie, down to even
        {"9007199254740995", 0, 0x1p53 + 4},                      // 2^53 + 3: a tie, up to even
        {"18014398509481987", 0, 0x1p54 + 4},                     // 2^54 + 3: past the tie by its last bit
        {"90071992547409930000000000000000000001", -22, 0x1p53 + 2},
        {"9007199254740992999999999999999999999", -21, 0x1p53},
        {"1" + std::string(1000, '0'), -1000, 1.0},
        {"0001000", -3, 1.0},
        {"1", -1, 0.1},
        {"17976931348623157", 292, largest},
        {belowAboveMax, 0, largest},
        {aboveMax, 0, infinity},                                  // a tie with 2^1024, whose significand is even
        {"22250738585072011", -324, 0x0.fffffffffffffp-1022},
        {digitsOf((1ULL << 53) - 1, 0, 1075), -1075, 0x1p-1022},  // between the largest subnormal and the least normal
        {"49406564584124654", -340, 0x1p-1074},
        {halfLeast, -1075, 0.0},
        {halfLeast + "1", -1076, 0x1p-1074},
        {digitsOf(3, 0, 1075), -1075, 0x1p-1073},                  // 1.5 least subnormals: up to even
        {"1", -324, 0.0},
        {"1", 309, infinity},
        {"", 0, 0.0},
        {"000", 5, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bitsOf(decimalValue(c.digits, c.exponent)), bitsOf(c.expected))
            << c.digits.substr(0, 40) << "e" << c.exponent << " gives " << decimalValue(c.digits, c.exponent);
    }
}

// One less in the last digit, borrowing as far as it must.
std::string lessOne(std::string digits) {
    std::size_t i = digits.size();
    while (digits[--i] == '0') digits[i] = '9';
    --digits[i];
    return digits;
}

// Random doubles across the whole range, each with its upper neighbour: the
// exact value, the exact point halfway (a tie, to the even significand) and
// the smallest steps either side of that point.
TEST(DecimalValue, ExactValuesAndHalfwayPointsBetweenNeighbours) {
    std::mt19937_64 random(20270102);
    for (int n = 0; n < 400; ++n) {
        const std::uint64_t lower = random() % (bitsOf(largest) - 1);
        const std::uint64_t field = lower >> 52;
        // lower = significand x 2^power, the next double (significand + 1) x 2^power
        const std::uint64_t significand = (lower & ((1ULL << 52) - 1)) | (field != 0 ? 1ULL << 52 : 0);
        const int power = (field != 0 ? static_cast<int>(field) : 1) - 1075;
        const auto decimal = [](std::uint64_t k, int twos) {
            return twos >= 0 ? std::pair{digitsOf(k, twos, 0), std::int64_t{0}}
                             : std::pair{digitsOf(k, 0, -twos), std::int64_t{twos}};
        };
        const auto [exact, exactExponent] = decimal(significand, power);
        const auto [half, halfExponent] = decimal(2 * significand + 1, power - 1);
        const std::uint64_t even = (lower & 1) == 0 ? lower : lower + 1;
        const std::string at = half + "e" + std::to_string(halfExponent);
        EXPECT_EQ(bitsOf(decimalValue(exact, exactExponent)), lower) << at;
        EXPECT_EQ(bitsOf(decimalValue(half, halfExponent)), even) << at;
        EXPECT_EQ(bitsOf(decimalValue(half + "1", halfExponent - 1)), lower + 1) << at;
        EXPECT_EQ(bitsOf(decimalValue(lessOne(half + "0"), halfExponent - 1)), lower) << at;
    }
}

}  // namespace
}  // namespace corvane
