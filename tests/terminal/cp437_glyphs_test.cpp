// The stand-ins for code page 437 glyphs where the locale lacks them.
#include "terminal/cp437_glyphs.h"

#include <string_view>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Checks what cp437GlyphOf returns for a code page 437 byte. The first test sweeps all 256 bytes
// for properties that hold across the whole table; the second pins exact acsc and ASCII values for
// chosen bytes, and one Unicode value. Neither test leaves state for the other.
TEST(Cp437Glyphs, TheAsciiStandInIsAlwaysPrintableAndEveryLetterIsAVt100Name) {
    // The names acsc may list for line-drawing characters.
    constexpr std::string_view vt100Names = "+,-.0`afghijklmnopqrstuvwxyz{|}~";
    // An int counter, since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const Cp437Glyph g = cp437GlyphOf(static_cast<std::uint8_t>(b));
        SCOPED_TRACE(b);
        EXPECT_GE(g.ascii, 0x20);
        EXPECT_LE(g.ascii, 0x7E);
        // Zero means no line-drawing name; the list holds no NUL, so searching for it would fail.
        if (g.acsc != 0) {
            EXPECT_NE(vt100Names.find(g.acsc), std::string_view::npos);
        }
        if (b >= 0x20 && b < 0x7F) {
            EXPECT_EQ(g.ascii, static_cast<char>(b));
            EXPECT_EQ(g.acsc, 0);
        }
    }
    EXPECT_EQ(cp437GlyphOf(0x00).ascii, ' ');
    EXPECT_EQ(cp437GlyphOf(0xFF).ascii, ' ');
}

TEST(Cp437Glyphs, BoxesAreDrawnWithLines) {
    const struct {
        std::uint8_t byte;
        char acsc;
        char ascii;
    } cases[] = {
        {0xB3, 'x', '|'}, {0xBA, 'x', '|'}, {0xC4, 'q', '-'}, {0xCD, 'q', '='}, {0xDA, 'l', '+'},
        {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xD9, 'j', '+'}, {0xC9, 'l', '+'}, {0xBC, 'j', '+'},
        {0xC5, 'n', '+'}, {0xC3, 't', '+'}, {0xB4, 'u', '+'}, {0xC2, 'w', '+'}, {0xC1, 'v', '+'},
        {0xDB, '0', '#'}, {0x82, 0, 'e'},   {0x1A, '+', '>'}, {0xF8, 'f', 'o'}, {0x9C, '}', 'L'},
    };
    // 0xB3 and 0xBA share 'x': acsc has no separate double lines.
    for (const auto& c : cases) {
        const Cp437Glyph g = cp437GlyphOf(c.byte);
        EXPECT_EQ(g.acsc, c.acsc) << "byte " << int(c.byte);
        EXPECT_EQ(g.ascii, c.ascii) << "byte " << int(c.byte);
    }
    EXPECT_EQ(cp437GlyphOf(0xC9).unicode, U'╔');
}

}  // namespace
}  // namespace corvane
