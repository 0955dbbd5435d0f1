// The model as console cells: glyphs, attributes, where the picture stands
// in a window of any size, the size notice, the cursor.

#include "windows/console_picture.h"

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/screen_image.h"
#include "windows/console_cells.h"

namespace corvane {
namespace {

// Fills a Screen with sample text and checks the console cells and the cursor that windowPicture
// and cursorFor make of it for windows of several sizes. This helper sets the colour and the
// place, then puts the bytes one after another, and sampleModel builds the shared picture with it.
// imageOf turns cells and cursor back into an image that is compared with sampleScreen. The model
// counts rows and columns from 1, while cells and console coordinates count from 0, so the
// expected numbers differ by one.
void write(Screen& s, int row, int col, std::string_view bytes, Colour colour) {
    s.setColour(colour);
    s.moveCursor({row, col});
    for (const char b : bytes) s.put(static_cast<std::uint8_t>(b));
}

// Text in the program's colours, a glyph for every kind of byte, colours the
// program never sets, and the bottom-right cell.
Screen sampleModel() {
    Screen s;
    s.clear();
    write(s, 1, 20, "Corvane Editor ", {12, 0});
    write(s, 6, 1, "1.  Record ", {14, 0});
    write(s, 6, 12, " 0 ", {13, 0});
    write(s, 21, 25, "[S]ave", {11, 0});
    // The length is given because the third byte is 0: without it the string would end after two
    // bytes, and the blank, é and ⌂ would be lost.
    write(s, 22, 1, std::string("\x01\xb0\x00\x82\x7f", 5), {15, 0});
    write(s, 23, 1, "blue", {11, 1});
    write(s, 23, 10, "blinking red", {20, 0});
    // The bottom-right cell, written in place: a write there would scroll.
    s.setColour({15, 0});
    s.moveCursor({25, 80});
    s.overwrite('X');
    // Placed after the last write, since writing moves the cursor; sampleScreen expects it at
    // 22,39.
    s.moveCursor({22, 39});
    s.setCursorVisible(true);
    return s;
}

// Adds the two colours outside the program's own to a copy of the shared legend. Text written in
// colour 20 is looked up as 'R', plain red 4, because the blink part, 16, is dropped.
const test::Legend legend = [] {
    test::Legend l = test::programColours;
    l['b'] = {11, 1};
    l['R'] = {4, 0};
    return l;
}();

constexpr const char* sampleScreen = R"(
                   {r:Corvane Editor }




{y:1.  Record }{m: 0 }














                        {c:[S]ave}
{w:☺░ é⌂}
{b:blue}     {R:blinking red}

                                                                               {w:X}
cursor 22,39 shown
)";

// The cursor comes in buffer coordinates and has to become a place in the window, counted from 1.
// With the window's top at 500, Y 521 becomes row 22.
test::ScreenImage imageOf(const std::vector<CHAR_INFO>& cells, const ConsoleWindow& window, const ConsoleCursor& c) {
    return test::imageOfCells(cells, window.cols, Position{c.at.Y - window.top + 1, c.at.X - window.left + 1},
                              c.visible);
}

// For {11, 1} the sum is 11 + 16 = 27, or 0x1B. A foreground above 15 first loses 16: {31, 7}
// gives 15 + 112 = 127, or 0x7F.
TEST(ConsolePicture, AttributesAreForegroundPlusSixteenTimesBackground) {
    const struct {
        Colour colour;
        WORD attribute;
    } cases[] = {
        {{7, 0}, 0x07},  {{15, 0}, 0x0F}, {{14, 0}, 0x0E}, {{12, 0}, 0x0C},
        {{11, 1}, 0x1B}, {{15, 4}, 0x4F}, {{0, 7}, 0x70},
        {{20, 0}, 0x04}, {{31, 7}, 0x7F},  // the console cannot blink
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attributeOf(c.colour), c.attribute) << int(c.colour.fg) << "/" << int(c.colour.bg);
    }
}

TEST(ConsolePicture, AWindowOfTheScreensSizeShowsTheModelCellForCell) {
    const Screen model = sampleModel();
    const ConsoleWindow window;
    const auto cells = windowPicture(model, window, 0x07);
    ASSERT_EQ(cells.size(), 2000u);
    EXPECT_TRUE(test::screenIs(imageOf(cells, window, cursorFor(model, window)), sampleScreen, legend));
}

TEST(ConsolePicture, ALargerWindowShowsItAtItsTopLeftAndTheRestBlankInTheConsolesColour) {
    const Screen model = sampleModel();
    const ConsoleWindow window{0, 500, 100, 30};  // scrolled down its buffer
    const WORD blank = 0x1F;
    const auto cells = windowPicture(model, window, blank);
    ASSERT_EQ(cells.size(), 3000u);
    const ConsoleCursor cursor = cursorFor(model, window);
    EXPECT_EQ(cursor.at.X, 38);
    EXPECT_EQ(cursor.at.Y, 521);
    EXPECT_TRUE(test::screenIs(imageOf(cells, window, cursor), sampleScreen, legend));
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 100; ++c) {
            if (r < 25 && c < 80) continue;
            const CHAR_INFO& cell = cells[static_cast<std::size_t>(r * 100 + c)];
            ASSERT_TRUE(cell.Char.UnicodeChar == L' ' && cell.Attributes == blank) << "row " << r << " col " << c;
        }
    }
}

TEST(ConsolePicture, ASmallerWindowShowsThePartThatFits) {
    const Screen model = sampleModel();
    const ConsoleWindow window{0, 0, 70, 20};
    const auto cells = windowPicture(model, window, 0x07);
    ASSERT_EQ(cells.size(), 1400u);
    std::wstring top;
    for (int c = 0; c < 70; ++c) top += cells[static_cast<std::size_t>(c)].Char.UnicodeChar;
    EXPECT_EQ(top, std::wstring(19, L' ') + L"Corvane Editor " + std::wstring(36, L' '));
}

TEST(ConsolePicture, TheCursorShowsOnlyWhereTheModelShowsItAndTheWindowHoldsIt) {
    Screen model;
    model.moveCursor({25, 80});
    model.setCursorVisible(true);
    const ConsoleCursor full = cursorFor(model, ConsoleWindow{});
    EXPECT_TRUE(full.visible);
    EXPECT_EQ(full.at.X, 79);
    EXPECT_EQ(full.at.Y, 24);
    // 80 x 24 is large enough, but has no row 25.
    const ConsoleCursor cut = cursorFor(model, ConsoleWindow{0, 0, 80, 24});
    EXPECT_FALSE(cut.visible);
    // A hidden cursor still gets a place inside the window: row 25 is brought back to the last
    // row, Y 23.
    EXPECT_EQ(cut.at.Y, 23);
    model.setCursorVisible(false);
    EXPECT_FALSE(cursorFor(model, ConsoleWindow{}).visible);
}

}  // namespace
}  // namespace corvane
