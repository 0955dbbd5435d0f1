/*
 * Types scripted keys into askLine and checks both the line it returns and the echo it leaves on
 * the screen. The keys are queued on the host first, then the cursor is placed and the prompt
 * asked, because askLine takes keys until Enter or a break. The later tests follow the echo over
 * the end of a row and through a scroll.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/failure.h"
#include "support/screen_image.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

using test::Blanks;
using test::screenIs;
using test::textAt;

// The console cleared in light grey, everything written in bright white.
const test::Legend inBrightWhite = {{' ', {7, 0}}, {'w', {15, 0}}};

class LineInputTest : public ::testing::Test {
protected:
    LineInputTest() {
        console.openConsole();
        console.clearScreen();
        console.setColour(15, 0);
    }
    // The default prompt is 13 characters long, so from column 1 the first typed character lands
    // in column 14.
    std::string ask(std::string_view keys, int row = 22, int col = 1, std::string_view prompt = "Enter score: ") {
        host.type(keys);
        console.moveCursor(row, col);
        return console.askLine(prompt);
    }
    const Screen& screen() const { return console.screen(); }

    test::ScriptedHost host;
    Console console{host};
};

TEST_F(LineInputTest, EditingKeys) {
    struct Case {
        const char* keys;
        const char* line;
        const char* shown;  // row 22 from the first typed column
    };
    const Case cases[] = {
        {"123<enter>", "123", "123 "},
        {"12<bs>3<enter>", "13", "13  "},
        {"12<left>3<enter>", "13", "13  "},
        {"<bs><left>7<enter>", "7", "7 "},             // nothing typed: ignored
        {"abc<esc>x<enter>", "x", "x   "},            // Esc erases everything
        {"a<tab>b<f1><up><1>c<127><200>d<enter>", "abcd", "abcd "},  // other keys ignored
        {"<enter>", "", "  "},
        {"~ !<enter>", "~ !", "~ !"},
    };
    for (const Case& c : cases) {
        console.clearScreen();
        EXPECT_EQ(ask(c.keys), c.line) << c.keys;
        // The blanks at the end of the expected text matter: they show that erased characters left
        // the screen as well as the line.
        EXPECT_TRUE(textAt(screen(), 22, 14, c.shown)) << c.keys;
        EXPECT_EQ(screen().cursor(), (Position{23, 1})) << c.keys;
    }
}

TEST_F(LineInputTest, CursorShownOnlyWhileTyping) {
    EXPECT_FALSE(screen().cursorVisible());
    ask("1<enter>");
    EXPECT_FALSE(screen().cursorVisible());
}

TEST_F(LineInputTest, PromptIsWrittenWithoutTheFitRule) {
    const std::string prompt = "Please name this pilot: [35 char max] ";
    host.type("ab<enter>");
    // 21 of the prompt's 38 characters fit in columns 60 to 80 and the other 17 go on in row 23.
    // Under the fit rule the whole prompt would have started on row 23.
    console.moveCursor(22, 60);
    console.askLine(prompt);
    EXPECT_TRUE(screenIs(screen(), R"(





















                                                           {w:Please name this pilo}
{w:t: [35 char max] ab}
cursor 24,1 hidden
)",
                         inBrightWhite, Blanks::ByColour));
}

TEST_F(LineInputTest, TwoHundredFiftySixthCharacterIsIgnored) {
    // One more than the line can hold: the last k is dropped, and Enter still ends the line.
    const std::string typed(256, 'k');
    EXPECT_EQ(ask(typed + "<enter>", 1, 1, "").size(), 255u);
}

TEST_F(LineInputTest, EchoWrapsAtColumnEightyAndBackspaceGoesBackUp) {
    // "Enter score: " is 13 characters; 67 more reach column 80.
    const std::string line = ask(std::string(68, 'x') + "<bs><bs>y<enter>", 10, 1);
    // The 68th x stands in row 11, column 1. The first backspace erases it, the second goes back
    // up to row 10, column 80, and y takes that cell, leaving 66 x and the y.
    EXPECT_EQ(line, std::string(66, 'x') + "y");
    EXPECT_EQ(screen().at(10, 79).ch, 'x');
    EXPECT_EQ(screen().at(10, 80).ch, 'y');
    EXPECT_EQ(screen().at(11, 1).ch, ' ');
}

TEST_F(LineInputTest, EchoOnRowTwentyFourScrolls) {
    console.moveCursor(1, 1);
    // A mark on the top row; it must be gone from the picture after the scrolls.
    console.writeText("top");
    // The 67th x fills column 80 of row 24 and scrolls, so the 68th starts the new row 24. After
    // Enter's scroll the prompt is on row 22 and the last x on row 23.
    const std::string line = ask(std::string(68, 'x') + "<enter>", 24, 1);
    EXPECT_EQ(line.size(), 68u);
    // The echo scrolled once at column 80 and Enter scrolled again.
    EXPECT_TRUE(screenIs(screen(), R"(





















{w:Enter score: xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx}
{w:x                                                                               }
{w:                                                                                }
cursor 24,1 hidden
)",
                         inBrightWhite, Blanks::ByColour));
}

TEST_F(LineInputTest, BreakWhileWaitingEndsTheProgram) {
    host.type("12").pressBreak().type("3<enter>");
    console.moveCursor(22, 1);
    EXPECT_THROW(console.askLine("Q "), ProgramEnd);
    // The two keys are 3 and Enter.
    EXPECT_EQ(host.keysLeft(), 2u) << "the keys after the break were never read";
}

}  // namespace
}  // namespace corvane
