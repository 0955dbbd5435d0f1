/*
 * Checks printing, parsing and comparison of golden screens against small screens drawn on the
 * console model. Most cases go one way through screenIs, which parses the expected text and
 * compares it with the image; others print first and feed the result back in, to prove that a
 * printed screen can be pasted into a test. The sample screen and its text belong together: a
 * change to one needs the same change to the other.
 */
#include "support/screen_image.h"

#include <string>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace corvane::test {
namespace {

bool mentions(const ::testing::AssertionResult& result, std::string_view text) {
    return std::string_view{result.message()}.find(text) != std::string_view::npos;
}

// The blank key gives the plain colour, used outside runs; y and m are the keys for runs.
const Legend legend = {{' ', {15, 0}}, {'y', {14, 0}}, {'m', {13, 0}}};

// The cursor is set once; each put moves it on, so it ends behind the text. Two blanks written at
// 2,5 leave it at 2,7.
void write(Screen& screen, Position at, std::string_view text, Colour colour) {
    screen.moveCursor(at);
    screen.setColour(colour);
    for (const char c : text) screen.put(static_cast<std::uint8_t>(c));
}

// Rows 1 and 3 in two colours with a blank run between, braces and a
// backslash, a zero byte and a code page 437 block; the cursor on row 4.
Screen sample() {
    Screen screen;
    screen.setColour({15, 0});
    screen.clear();
    write(screen, {1, 1}, "1.  Record ", {14, 0});
    write(screen, {1, 12}, " 3 ", {13, 0});
    write(screen, {3, 2}, "a{b}\\c", {15, 0});
    // The length 3 keeps the zero byte, where a string made from the bare literal would end after
    // the x.
    write(screen, {3, 10}, std::string{"x\0\xDB", 3}, {13, 0});
    // Moved last, since every write above takes the cursor along.
    screen.moveCursor({4, 80});
    screen.setCursorVisible(true);
    return screen;
}

// The empty line stands for row 2; without it the third row's text would be compared with row 2.
// The zero byte shows as the blank between x and the block.
constexpr std::string_view sampleText = R"(
{y:1.  Record }{m: 3}

 a\{b\}\\c  {m:x █}
cursor 4,80 shown
)";

TEST(ScreenImageTest, PrintsTheNotationAndReadsItBack) {
    const Screen screen = sample();
    // The trailing blank of " 3 " has the plain background, so the run ends
    // at the digit and the row's plain tail is left out.
    EXPECT_EQ(printImage(imageOf(screen), legend), sampleText);
    EXPECT_TRUE(screenIs(screen, sampleText, legend));
    EXPECT_TRUE(screenIs(imageOf(screen), printImage(imageOf(screen), legend), legend));
}

TEST(ScreenImageTest, NamesTheFirstDifferingRowAndPrintsTheActualScreen) {
    const auto result = screenIs(sample(), R"(
{y:1.  Record }{m: 3}

 a\{b\}\\C  {m:x █}
cursor 4,80 shown
)",
                                 legend);
    ASSERT_FALSE(result);
    // Escapes take no column: after the leading blank come a, {, b, } and the backslash in columns
    // 2 to 6, so the C is in column 7.
    EXPECT_TRUE(mentions(result, "row 3 differs first, at column 7"));
    EXPECT_TRUE(mentions(result, "actual screen:" + std::string{sampleText}));
}

TEST(ScreenImageTest, ColoursAndTheCursorCount) {
    // The record number drawn yellow instead of magenta.
    EXPECT_FALSE(screenIs(sample(), R"(
{y:1.  Record  3}

 a\{b\}\\c  {m:x █}
cursor 4,80 shown
)",
                          legend));
    // One variant each for column, row and visibility. The rows match, so the message must come
    // from the cursor branch.
    for (const std::string_view cursor : {"cursor 4,79 shown", "cursor 5,80 shown", "cursor 4,80 hidden"}) {
        const auto result = screenIs(sample(), "{y:1.  Record }{m: 3}\n\n a\\{b\\}\\\\c  {m:x █}\n" + std::string{cursor}, legend);
        EXPECT_FALSE(result) << cursor;
        EXPECT_TRUE(mentions(result, "the cursor differs")) << cursor;
    }
}

TEST(ScreenImageTest, AHiddenCursorIsPlacedInTheModelButNotOnAnEmulatedTerminal) {
    Screen screen;
    screen.moveCursor({22, 1});
    screen.setCursorVisible(false);
    ScreenImage image = imageOf(screen);
    // A text with only a cursor line expects blanks in every row.
    EXPECT_TRUE(screenIs(image, "cursor 22,1 hidden", legend));
    EXPECT_FALSE(screenIs(image, "cursor 23,80 hidden", legend));
    image.hiddenCursorPlaced = false;  // as an emulated terminal's image
    // The parsed image still has its flag on; one image with the flag off is enough to ignore the
    // place.
    EXPECT_TRUE(screenIs(image, "cursor 23,80 hidden", legend));
    // Visibility is compared before the place, so hidden against shown fails even at the same
    // position.
    EXPECT_FALSE(screenIs(image, "cursor 22,1 shown", legend));
    image.cursorVisible = true;
    EXPECT_FALSE(screenIs(image, "cursor 23,80 shown", legend)) << "a cursor that shows is placed";
}

TEST(ScreenImageTest, BlanksAreComparedByBackgroundOnly) {
    Screen screen;
    screen.setColour({15, 0});
    screen.clear();
    write(screen, {2, 1}, "   ", {13, 0});  // blanks in another foreground look alike
    write(screen, {2, 5}, "  ", {15, 4});   // blanks on blue do not
    // After the leading break comes an empty row 1, then four blanks and the run in columns 5 and
    // 6. Key b is 7/4 while the cells are 15/4, which match by background.
    const auto result = screenIs(screen, "\n\n    {b:  }\ncursor 2,7 hidden", Legend{{' ', {15, 0}}, {'b', {7, 4}}});
    EXPECT_TRUE(result) << result.message();
    // Fails at row 2, column 5, where background 4 meets the plain 0.
    EXPECT_FALSE(screenIs(screen, "cursor 2,7 hidden", legend));

    // Asked to, the foreground a blank was written in counts as well, and
    // the printed screen names it.
    EXPECT_FALSE(screenIs(screen, "\n\n    {b:  }\ncursor 2,7 hidden", Legend{{' ', {15, 0}}, {'b', {15, 4}}},
                          Blanks::ByColour));
    const Legend exact{{' ', {15, 0}}, {'m', {13, 0}}, {'b', {15, 4}}};
    const std::string printed = printImage(imageOf(screen), exact, Blanks::ByColour);
    // With colours counted, the three blanks in 13/0 need their own run, although they look plain.
    EXPECT_EQ(printed, "\n\n{m:   } {b:  }\ncursor 2,7 hidden\n");
    EXPECT_TRUE(screenIs(screen, printed, exact, Blanks::ByColour));
}

TEST(ScreenImageTest, AColourMissingFromTheLegendGetsAKeyThatPastesBack) {
    Screen screen;
    screen.setColour({15, 0});
    screen.clear();
    write(screen, {1, 1}, "Error", {12, 0});
    screen.moveCursor({1, 6});
    const std::string printed = printImage(imageOf(screen), legend);
    // Key a is the first candidate the legend does not use. The legend line carries it, so the
    // next check passes with the unchanged legend.
    EXPECT_EQ(printed, "\n{a:Error}\ncursor 1,6 hidden\nlegend a=12/0\n");
    EXPECT_TRUE(screenIs(screen, printed, legend));
}

TEST(ScreenImageTest, RefusesAnExpectedScreenItCannotRead) {
    const Screen screen = sample();
    for (const std::string_view bad : {
             "{y:1.  Record }{m: 3}\n",                       // no cursor line
             "{q:1.  Record }\ncursor 4,80 shown",            // key not in the legend
             "{y:1.  Record \ncursor 4,80 shown",             // run not closed
             "{y:1.  Record }\ncursor 4 shown",               // unreadable cursor
         }) {
        const auto result = screenIs(screen, bad, legend);
        EXPECT_FALSE(result) << bad;
        // Even when the expected text cannot be read, the message holds the actual screen to
        // paste.
        EXPECT_TRUE(mentions(result, "actual screen:")) << bad;
    }
    // One character more than the 80 columns.
    EXPECT_FALSE(screenIs(screen, std::string(81, 'x') + "\ncursor 4,80 shown", legend));
    // The first break is dropped, 25 empty rows remain and the x falls on row 26.
    EXPECT_FALSE(screenIs(screen, std::string(26, '\n') + "x\ncursor 4,80 shown", legend));
}

TEST(ScreenImageTest, SameScreenComparesTwoImages) {
    const ScreenImage image = imageOf(sample());
    EXPECT_TRUE(sameScreen(image, image, legend));
    ScreenImage other = image;
    // This cell holds the letter a, so its foreground counts; on a blank the change would go
    // unnoticed by background.
    other.at(3, 2).fg = 13;
    const auto result = sameScreen(other, image, legend);
    ASSERT_FALSE(result);
    EXPECT_TRUE(mentions(result, "row 3 differs first, at column 2"));
    EXPECT_TRUE(mentions(result, "expected screen:"));
}

}  // namespace
}  // namespace corvane::test
