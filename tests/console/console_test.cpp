/*
 * Drives a Console over a scripted host and checks the screen it keeps: where the cursor lands,
 * which characters the cells hold and in which colour. Each test starts from a freshly opened and
 * cleared console. It then moves the cursor, writes, and compares single cells or a picture of the
 * whole screen. The picture tests share one colour legend, and wrapping and scrolling are checked
 * at rows 24 and 25 and column 80, where the rules change.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/failure_of.h"
#include "support/screen_image.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

using test::Blanks;
using test::rowText;
using test::screenIs;
using test::textAt;

// Light grey on black, the colour the console opens in, is the plain
// colour; 'b' is bright white on blue.
const test::Legend consoleColours = {{' ', {7, 0}}, {'b', {15, 1}}};

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        console.openConsole();
        console.clearScreen();
    }
    Position cursor() const { return console.screen().cursor(); }
    const Screen& screen() const { return console.screen(); }

    // Must stay declared before console: members are initialised in declaration order, and console
    // is built from host.
    test::ScriptedHost host;
    Console console{host};
};

using test::failureOf;

TEST_F(ConsoleTest, OpensInLightGreyOnBlackWithHiddenCursor) {
    EXPECT_EQ(screen().colour(), (Colour{7, 0}));
    EXPECT_FALSE(screen().cursorVisible());
    EXPECT_EQ(cursor(), (Position{1, 1}));
}

TEST_F(ConsoleTest, WritingIntoColumnEightyMovesToTheNextRow) {
    // 79 characters from column 1 leave the cursor on column 80, still in row 1. The 80th moves it
    // to the next row at once, without waiting for another character.
    console.writeText(std::string(79, 'a'));
    EXPECT_EQ(cursor(), (Position{1, 80}));
    console.writeText("b");
    EXPECT_EQ(cursor(), (Position{2, 1}));
    EXPECT_EQ(screen().at(1, 80).ch, 'b');
}

TEST_F(ConsoleTest, FitRuleStartsATextThatDoesNotFitOnTheNextRow) {
    console.moveCursor(5, 60);
    // Columns 60 to 89 would be needed, so the whole text starts at row 6, column 1 instead of
    // being split at column 80.
    console.writeText(std::string(30, 'x'));
    // A text that exactly fills the row is written in place.
    console.moveCursor(8, 71);
    console.writeText("0123456789");
    // The number text counts both of its blanks.
    console.moveCursor(10, 79);
    // " 7 " is three characters and would need columns 79 to 81, so it starts on row 11 and leaves
    // the cursor at column 4.
    console.writeNumber(7);
    EXPECT_TRUE(screenIs(screen(), R"(





xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx

                                                                      0123456789


 7
cursor 11,4 hidden
)",
                         consoleColours, Blanks::ByColour));
}

TEST_F(ConsoleTest, EndLineOnRowTwentyFourScrollsAndKeepsRowTwentyFive) {
    for (int row = 1; row <= 25; ++row) {
        console.moveCursor(row, 1);
        console.writeText("row " + std::to_string(row));
    }
    // Set only after the rows are written, so that the row scrolled in at the bottom stands out:
    // it takes the current colour, while the moved rows keep theirs.
    console.setColour(15, 1);
    console.moveCursor(24, 10);
    console.endLine();
    EXPECT_TRUE(screenIs(screen(), R"(
row 2
row 3
row 4
row 5
row 6
row 7
row 8
row 9
row 10
row 11
row 12
row 13
row 14
row 15
row 16
row 17
row 18
row 19
row 20
row 21
row 22
row 23
row 24
{b:                                                                                }
row 25
cursor 24,1 hidden
)",
                         consoleColours, Blanks::ByColour));

    // From row 25 the cursor goes to row 24 and rows 1-24 scroll the same way.
    console.moveCursor(25, 3);
    console.endLine();
    EXPECT_TRUE(screenIs(screen(), R"(
row 3
row 4
row 5
row 6
row 7
row 8
row 9
row 10
row 11
row 12
row 13
row 14
row 15
row 16
row 17
row 18
row 19
row 20
row 21
row 22
row 23
row 24
{b:                                                                                }
{b:                                                                                }
row 25
cursor 24,1 hidden
)",
                         consoleColours, Blanks::ByColour));
}

TEST_F(ConsoleTest, WritingTheLastCellOfRowTwentyFourScrolls) {
    console.moveCursor(24, 80);
    // Filling column 80 ends the row, and on row 24 that scrolls: the z is found one row higher,
    // and the cursor is back on row 24.
    console.writeText("z");
    EXPECT_EQ(cursor(), (Position{24, 1}));
    EXPECT_EQ(screen().at(23, 80).ch, 'z');
}

TEST_F(ConsoleTest, ClearScreenUsesTheCurrentColour) {
    console.setColour(15, 1);
    console.clearScreen();
    EXPECT_TRUE(screenIs(screen(), "cursor 1,1 hidden", {{' ', {15, 1}}}, Blanks::ByColour));
}

TEST_F(ConsoleTest, SetColourFoldsHighBackgroundsAndKeepsWrittenCells) {
    console.setColour(14, 0);
    console.writeText("a");
    // Background 12 is stored as 12 - 8 = 4, while foreground 31 is kept whole. The cell written
    // before the change keeps its own colour.
    console.setColour(31, 12);
    console.writeText("b");
    EXPECT_EQ(screen().at(1, 1).colour, (Colour{14, 0}));
    EXPECT_EQ(screen().at(1, 2).colour, (Colour{31, 4}));
}

TEST_F(ConsoleTest, OutOfRangeArgumentsAreFailureFive) {
    EXPECT_EQ(failureOf([&] { console.moveCursor(0, 1); }), 5);
    EXPECT_EQ(failureOf([&] { console.moveCursor(26, 1); }), 5);
    EXPECT_EQ(failureOf([&] { console.moveCursor(1, 0); }), 5);
    EXPECT_EQ(failureOf([&] { console.moveCursor(1, 81); }), 5);
    EXPECT_EQ(failureOf([&] { console.setColour(32, 0); }), 5);
    EXPECT_EQ(failureOf([&] { console.setColour(15, 16); }), 5);
    EXPECT_EQ(failureOf([&] { console.setColour(-1, 0); }), 5);
    // The largest accepted values, the partners of the rejected 26, 81, 32 and 16 above; 0 means
    // that no failure was raised.
    EXPECT_EQ(failureOf([&] { console.moveCursor(25, 80); }), 0);
    EXPECT_EQ(failureOf([&] { console.setColour(31, 15); }), 0);
}

// Control codes reach writeText only inside a name read from a file.
TEST_F(ConsoleTest, ControlCodesAct) {
    struct Case {
        const char* name;
        Position start;
        std::string text;
        Position cursorAfter;
    };
    // Tab stops lie every 8 columns: 1, 9, 17 and so on up to 73. From 73 the next would be 81,
    // past the row, so the cursor goes to the next row. The NUL case gives its length, since a
    // plain literal would end at the NUL.
    const Case cases[] = {
        {"NUL is a blank cell", {3, 5}, std::string("a\0b", 3), {3, 8}},
        {"BEL sounds and writes nothing", {3, 5}, "a\ab", {3, 7}},
        {"tab to column 9", {3, 1}, "\t", {3, 9}},
        {"tab from 9 to 17", {3, 9}, "\t", {3, 17}},
        {"tab from 72 to 73", {3, 72}, "\t", {3, 73}},
        {"tab from 73 to the next row", {3, 73}, "\t", {4, 1}},
        {"tab from 80 to the next row", {3, 80}, "\t", {4, 1}},
        {"LF ends the line", {3, 5}, "\n", {4, 1}},
        {"CR ends the line", {3, 5}, "\r", {4, 1}},
        {"VT homes", {3, 5}, "\v", {1, 1}},
        {"28 moves right", {3, 5}, "\x1c", {3, 6}},
        {"28 at column 80 wraps", {3, 80}, "\x1c", {4, 1}},
        {"29 moves left", {3, 5}, "\x1d", {3, 4}},
        {"29 at column 1 goes to the row above", {3, 1}, "\x1d", {2, 80}},
        {"29 stops at row 1 column 1", {1, 1}, "\x1d", {1, 1}},
        {"30 moves up", {3, 5}, "\x1e", {2, 5}},
        {"30 stops at row 1", {1, 5}, "\x1e", {1, 5}},
        {"31 moves down", {3, 5}, "\x1f", {4, 5}},
        {"31 stops at row 24", {24, 5}, "\x1f", {24, 5}},
        {"ESC is shown", {3, 5}, "\x1b", {3, 6}},
        {"high bytes are shown", {3, 5}, "\x80\xff", {3, 7}},
    };
    for (const Case& c : cases) {
        console.clearScreen();
        console.moveCursor(c.start.row, c.start.col);
        // The host's count runs on over all cases, so only the difference belongs to this one.
        const int beeps = host.beeps();
        console.writeText(c.text);
        EXPECT_EQ(cursor(), c.cursorAfter) << c.name;
        EXPECT_EQ(host.beeps() - beeps, c.text.find('\a') != std::string::npos ? 1 : 0) << c.name;
    }
}

TEST_F(ConsoleTest, ControlCodeCellsAndTabBlanks) {
    console.setColour(13, 0);
    console.moveCursor(2, 1);
    // The seven characters are a, NUL, b, tab, c, 0x1b and 0xb3. The tab starts at column 4 and
    // fills columns 4 to 8 with blanks in the current colour, which puts c in column 9 and the
    // last two in 10 and 11.
    console.writeText(std::string("a\0b\tc\x1b\xb3", 7));
    EXPECT_TRUE(textAt(screen(), 2, 1, "a b     c"));
    EXPECT_TRUE(test::rowHasColour(screen(), 2, 1, 11, {13, 0}));
    EXPECT_EQ(screen().at(2, 10).ch, 0x1b);
    EXPECT_EQ(screen().at(2, 11).ch, 0xb3);
}

TEST_F(ConsoleTest, FormFeedClearsTheScreenMidText) {
    console.writeText("gone");
    console.moveCursor(5, 5);
    // The rest of the text goes on from row 1, column 1. The two blanks checked after "cd" show
    // that "gone" was erased and not just overwritten.
    console.writeText("ab\fcd");
    EXPECT_TRUE(textAt(screen(), 1, 1, "cd  "));
    EXPECT_EQ(rowText(screen(), 5), std::string(80, ' '));
}

}  // namespace
}  // namespace corvane
