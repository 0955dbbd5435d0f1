/*
 * Checks the plain functions that turn numbers into text and typed lines into values; no console
 * or host is needed. Output is compared character by character, since padding and blanks are part
 * of the result. The readers are given incomplete and odd lines too, for which they return a value
 * such as 0 or an empty text.
 */
#include "console/text_format.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "console/failure.h"

namespace corvane {
namespace {

TEST(NumberText, SignDigitsAndOneBlank) {
    EXPECT_EQ(numberText(7), " 7 ");
    EXPECT_EQ(numberText(42), " 42 ");
    EXPECT_EQ(numberText(0), " 0 ");
    EXPECT_EQ(numberText(-3), "-3 ");
    // The magnitude of this value does not fit in std::int64_t, so negating it to get at the
    // digits would overflow.
    EXPECT_EQ(numberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808 ");
}

TEST(FormatNumber, FillsDigitPositionsFromTheRight) {
    struct Case {
        const char* mask;
        std::int64_t value;
        const char* expected;
    };
    // Digits fill the "#" places from the right, and unused places and the gaps before them become
    // blanks: 12345 puts 345 in the last group and 12 before it, giving three blanks and "12 345".
    const Case cases[] = {
        {"#", 0, "0"},
        {"#", 9, "9"},
        {"##", 7, " 7"},
        {"##", 99, "99"},
        {"# ### ###", 0, "        0"},
        {"# ### ###", 7, "        7"},
        {"# ### ###", 12345, "   12 345"},
        {"# ### ###", 1234567, "1 234 567"},
        {"# ### ###", 9999999, "9 999 999"},
        // More digits than the mask has "#": "%", the digits, one blank.
        {"#", 10, "%10 "},
        {"##", 100, "%100 "},
        {"##", 123, "%123 "},
        {"##", 150, "%150 "},
        {"# ### ###", 12345678, "%12345678 "},
        {"# ### ###", 16777215, "%16777215 "},
    };
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatNumber, NegativeValueIsFailureFive) {
    try {
        formatNumber("##", -1);
        FAIL() << "no failure";
    } catch (const Failure& f) {
        // Caught by hand, because EXPECT_THROW would check the type but not the number.
        EXPECT_EQ(f.number(), 5);
    }
}

TEST(RepeatChar, CountCopiesAndNegativeCountFails) {
    EXPECT_EQ(repeatChar(0, 'x'), "");
    EXPECT_EQ(repeatChar(3, ' '), "   ");
    EXPECT_THROW(repeatChar(-1, ' '), Failure);
}

TEST(ReadNumber, LongestNumberPrefix) {
    struct Case {
        const char* line;
        double expected;
    };
    // Reading skips leading white space and stops at the first character that cannot continue the
    // number, so "3,4" gives 3 and "1 000" gives 1. D marks an exponent just as E does: "25d-1" is
    // 2.5.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {".", 0},
        {"  42", 42},
        {"\t\n7", 7},
        {"12abc", 12},
        {"2.5", 2.5},
        {"-7.25xyz", -7.25},
        {"+3", 3},
        {"1 000", 1},
        {"3,4", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E+2", 100},
        {"25d-1", 2.5},
        {"2D2", 200},
        {"1e", 1},     // an exponent needs a digit
        {"1e+x", 1},
        {"0042", 42},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.line), c.expected) << '"' << c.line << '"';
}

TEST(ReadNumber, OutOfRangeExponents) {
    EXPECT_TRUE(std::isinf(readNumber("1e400")));
    EXPECT_TRUE(std::isinf(readNumber("-1e400")));
    // std::isinf accepts either sign, so the sign needs its own check.
    EXPECT_LT(readNumber("-1e400"), 0);
    EXPECT_EQ(readNumber("1e-400"), 0.0);
    // Out of range by its digits, whatever the exponent's sign.
    EXPECT_TRUE(std::isinf(readNumber("1" + std::string(400, '0') + "e-5")));
    // Too small by its digits alone, with no exponent: the 1 is in the 401st decimal place, and
    // the result is 0.
    EXPECT_EQ(readNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(ReadText, BlanksQuotesAndCommas) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // A quote counts only as the first character after the leading blanks. Quoted text runs to the
    // closing quote or the end of the line, commas included; unquoted text ends at a comma and
    // keeps its trailing blanks.
    const Case cases[] = {
        {"  word", "word"},
        {"first, second", "first"},
        {"\"first, second\"", "first, second"},
        {"  \"open quote, to the end", "open quote, to the end"},
        {"word  ", "word  "},
        {"", ""},
        {"    ", ""},
        {",x", ""},
        {"\"\"", ""},
        {"a\"b", "a\"b"},
    };
    for (const Case& c : cases) EXPECT_EQ(readText(c.line), c.expected) << '"' << c.line << '"';
}

}  // namespace
}  // namespace corvane
