// The glyph table: known glyphs, no two bytes sharing one, and typed
// characters that find their byte.

#include "console/cp437.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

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
