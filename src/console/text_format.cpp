#include "console/text_format.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>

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

std::string numberText(long value) {
    // Built from the magnitude as unsigned, so the most negative long is safe.
    const unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    // Appended to, not "-" + digits: GCC 12 takes the insertion at the front
    // for an overlapping copy (a false -Wrestrict, GCC bug 105651).
    std::string text(1, value < 0 ? '-' : ' ');
    text += std::to_string(magnitude);
    text += ' ';
    return text;
}

std::string formatNumber(std::string_view mask, long value) {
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
    std::string text;  // the unsigned number in strtod's form: D exponents become E
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) text += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::string fraction;
        while (j < s.size() && isDigit(s[j])) fraction += s[j++];
        if (digits > 0 || !fraction.empty()) {
            text += "." + fraction;
            digits += fraction.size();
            i = j;
        }
    }
    if (digits == 0) return 0.0;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j])) exponent += s[j++];
        if (j > first) text += exponent;  // an exponent needs at least one digit
    }
    // Converted in the C locale, so a locale with a decimal comma cannot
    // change what "2.5" means. Far too large gives infinity, which every range
    // check refuses; far too small gives 0.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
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
