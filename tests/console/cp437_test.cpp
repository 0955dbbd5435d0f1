// The glyph table: every byte shows as one printable, one-column character,
// never as a control, and the table is code page 437.

#include "console/cp437.h"

#include <iconv.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

TEST(Cp437, EveryByteIsAPrintableOneColumnGlyph) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437Glyph(static_cast<std::uint8_t>(b));
        SCOPED_TRACE(b);
        EXPECT_FALSE(isControl(cp));
        EXPECT_FALSE(cp >= 0xD800 && cp < 0xE000) << "a surrogate";
        EXPECT_TRUE(std::iswprint(static_cast<wint_t>(cp)));
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(cp)), 1);
    }
    std::setlocale(LC_CTYPE, "C");
}

TEST(Cp437, KnownGlyphs) {
    const struct {
        std::uint8_t byte;
        char32_t glyph;
    } cases[] = {
        {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x0A, U'\u25D9'}, {0x1B, U'\u2190'},
        {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
        {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB3, U'\u2502'}, {0xC9, U'\u2554'}, {0xDB, U'\u2588'},
        {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437Glyph(c.byte), c.glyph) << "byte " << int(c.byte);
}

TEST(Cp437, NoTwoBytesShareAGlyph) {
    std::set<char32_t> seen;
    for (int b = 1; b < 256; ++b) {
        EXPECT_TRUE(seen.insert(cp437Glyph(static_cast<std::uint8_t>(b))).second) << "byte " << b;
    }
}

// The C library's own code page 437 converter as a second opinion on the
// upper half, where a slip in the table would go unnoticed.
TEST(Cp437, UpperHalfAgreesWithTheSystemConverter) {
    iconv_t cd = iconv_open("UTF-32LE", "CP437");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter";
    for (int b = 128; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1)) << "byte " << b;
        const char32_t expected = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
        EXPECT_EQ(cp437Glyph(static_cast<std::uint8_t>(b)), expected) << "byte " << b;
    }
    iconv_close(cd);
}

TEST(Cp437, TypedCharactersFindTheirByteInTheUpperHalfOnly) {
    for (int b = 128; b < 256; ++b) {
        EXPECT_EQ(cp437Byte(cp437Glyph(static_cast<std::uint8_t>(b))), static_cast<std::uint8_t>(b)) << "byte " << b;
    }
    // A pictograph of the control range must not come back as a control code.
    EXPECT_EQ(cp437Byte(U'\u263A'), std::nullopt);
    EXPECT_EQ(cp437Byte(U'\u2190'), std::nullopt);
    EXPECT_EQ(cp437Byte(U'A'), std::nullopt);
    EXPECT_EQ(cp437Byte(U'\u00A4'), std::nullopt) << "a Latin-1 sign the code page lacks";
    EXPECT_EQ(cp437Byte(U'\u00E9'), 0x82);
}

}  // namespace
}  // namespace corvane
