// What the C library says of the glyph table: every glyph printable and one
// column wide in a UTF-8 locale, and its code page 437 converter as a second
// opinion on the upper half, where a slip would go unnoticed. POSIX only:
// wcwidth and iconv are the C library's.

#include "console/cp437.h"

#include <iconv.h>

#include <clocale>
#include <cstddef>
#include <cwchar>
#include <cwctype>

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

}  // namespace
}  // namespace corvane
