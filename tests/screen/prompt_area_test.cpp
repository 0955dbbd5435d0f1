/*
 * Checks how the prompt area is blanked and how the saved message appears and goes away. One test
 * paints the rows around and inside the area and looks at what survives a clear; the other follows
 * the message through its pause, the clear after it and the key queue.
 */
#include "screen/prompt_area.h"

#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_image.h"
#include "support/screen_session.h"

namespace corvane {
namespace {

using test::Blanks;
using test::programColours;
using test::screenIs;

class PromptAreaTest : public ::testing::Test, public test::ScreenSession {};

TEST_F(PromptAreaTest, ClearBlanksColumnsOneToSeventyNineAndNeverColumnEighty) {
    // The filler has its own colour, so cells the clear wrote differ from those it left. Row 21,
    // just above the area, must survive whole, and column 80 must survive on rows 22 and 23.
    console.setColour(12, 0);
    for (int row = 21; row <= 23; ++row) {
        console.moveCursor(row, 1);
        console.writeText(std::string(79, '#'));
        console.moveCursor(row, 80);
        console.writeText("!");
    }
    console.setColour(15, 0);
    clearPromptArea(console);
    EXPECT_TRUE(screenIs(screen(), R"(




















{r:###############################################################################!}
{w:                                                                               }{r:!}
{w:                                                                               }{r:!}
cursor 23,80 hidden
)",
                         programColours, Blanks::ByColour));
}

TEST_F(PromptAreaTest, ConfirmSavedShowsTheMessageForTwoSecondsThenClears) {
    // Queued before the call so that the last check can show the pause does not swallow it.
    host.typeAhead("5");
    confirmSaved(console);

    // The screen presented for the pause.
    ASSERT_FALSE(host.presented().empty());
    EXPECT_TRUE(screenIs(host.presented().back(), R"(





















                       {w:Roster record saved successfully}
cursor 23,1 hidden
)",
                         programColours, Blanks::ByColour));
    // The pause may be off by one clock tick either way.
    EXPECT_NEAR(host.sleptSeconds(), 2.0, 1.0 / Console::tickHz);

    EXPECT_TRUE(screenIs(screen(), R"(





















{w:                                                                               }
{w:                                                                               }
cursor 23,80 hidden
)",
                         programColours, Blanks::ByColour));
    EXPECT_EQ(console.pollKey(), "5") << "keys typed during the pause stay queued";
}

}  // namespace
}  // namespace corvane
