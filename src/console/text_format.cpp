#include "console/text_format.h"

#include <algorithm>
#include <cstdint>

#include "console/decimal_value.h"
#include "console/failure.h"

namespace corvane {

namespace {
bool isLineBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isLineBlank(line[i])) ++i;
    return line.substr(i);
}
}  // namespace

std::string numberText(std::int64_t value) {
    // Built from the magnitude as unsigned, so the most negative value is safe.
    const std::uint64_t magnitude = value < 0 ? 0U - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Appended to, not "-" + digits: GCC 12 takes the insertion at the front
    // for an overlapping copy (a false -Wrestrict, GCC bug 105651).
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(magnitude);
    text += ' ';
    return text;
}

std::string formatNumber(std::string_view mask, std::int64_t value) {
    if (value < 0) throw Failure(failure::badValue);
    const std::string digits = std::to_string(value);
    const auto positions = static_cast<std::size_t>(std::count(mask.begin(), mask.end(), '#'));
    if (digits.size() > positions) return "%" + digits + " ";

    std::string out(mask.size(), ' ');
    auto digit = digits.rbegin();
    for (std::size_t i = mask.size(); i-- > 0 && digit != digits.rend();)
        if (mask[i] == '#') out[i] = *digit++;
    return out;
}

std::string repeatChar(int count, char ch) {
    if (count < 0) throw Failure(failure::badValue);
    return std::string(static_cast<std::size_t>(count), ch);
}

double readNumber(std::string_view line) {
    const std::string_view s = skipBlanks(line);
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    // The number is digits x 10^exponent: the fraction's digits follow the
    // whole part's, each one a power of ten lower.
    std::string digits;
    std::int64_t exponent = 0;
    while (i < s.size() && isDigit(s[i])) digits += s[i++];
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) digits += s[j++];
        // A point with no digit on either side is no number.
        if (!digits.empty()) {
            exponent = -static_cast<std::int64_t>(j - i - 1);
            i = j;
        }
    }
    if (digits.empty()) return 0.0;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        const bool below = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        // Past a billion one power of ten is as good as the next: no line
        // holds the digits to bring such a number back into range.
        std::int64_t written = 0;
        const std::size_t first = j;
        for (; j < s.size() && isDigit(s[j]); ++j)
            written = std::min<std::int64_t>(written * 10 + (s[j] - '0'), 1'000'000'000);
        if (j > first) exponent += below ? -written : written;  // an exponent needs at least one digit
    }
    // Far too large gives infinity, which every range check refuses; far too
    // small gives 0.
    const double value = decimalValue(digits, exponent);
    return negative ? -value : value;
}

std::string readText(std::string_view line) {
    const std::string_view s = skipBlanks(line);
    if (!s.empty() && s.front() == '"') {
        const std::string_view rest = s.substr(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(s.substr(0, s.find(',')));
}

}  // namespace corvane
