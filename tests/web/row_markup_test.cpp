#include "web/row_markup.h"

#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

void writeAt(Screen& screen, int row, int col, Colour colour, const std::string& bytes) {
    screen.setColour(colour);
    screen.moveCursor({row, col});
    for (const char c : bytes) screen.put(static_cast<std::uint8_t>(c));
}

std::string markupOf(const Screen& screen, int row) {
    std::string out;
    appendRowMarkup(out, screen, row);
    return out;
}

// A span for each run of one colour, with its width in cells; a glyph from
// beyond ASCII in a span of its own; the markup's own characters escaped;
// NUL a blank; a blinking foreground as the same colour without blinking.
TEST(RowMarkup, SpansByColourAndGlyphsOfTheirOwn) {
    Screen screen;
    screen.clear();
    writeAt(screen, 3, 1, {14, 1}, "a<b&c>");
    writeAt(screen, 3, 7, {14, 1}, "\xcd\xcd");  // two double lines
    writeAt(screen, 3, 9, {23, 0}, std::string("d\0e", 3));
    EXPECT_EQ(markupOf(screen, 3), "<span class=\"f14 b1\" style=\"--n:6\">a&lt;b&amp;c&gt;</span>"
                                   "<span class=\"f14 b1 g\">\u2550</span><span class=\"f14 b1 g\">\u2550</span>"
                                   "<span class=\"f7 b0\" style=\"--n:72\">d e" +
                                       std::string(69, ' ') + "</span>");
    EXPECT_EQ(markupOf(screen, 1), "<span class=\"f7 b0\" style=\"--n:80\">" + std::string(80, ' ') + "</span>");
}

}  // namespace
}  // namespace corvane
