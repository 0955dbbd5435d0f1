// The start screen of the real program beside a sample roster, and the end
// that leaves it readable.

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/screen_picture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

TEST(Frame, TextsAndColoursCellByCellAndTheScreenStaysAfterExit) {
    TempDir dir;
    const Bytes before = makeSampleRoster(dir.path());
    TerminalSession s(sessionIn(dir));

    ASSERT_TRUE(s.waitSettled("the command line on row 21", showsAt(21, 25, commandLine)));
    EXPECT_TRUE(screenIs(s, sampleStartScreen));
    writePictureIfAsked(s, "screen-start.svg");

    ASSERT_TRUE(exitProgram(s));
    EXPECT_FALSE(s.altScreen()) << "the last screen must be on the normal screen";
    EXPECT_TRUE(screenIs(s, exitedScreen(0, decodeRecord(before, 0))));
    EXPECT_EQ(readFile(dir.roster()), before);
}

}  // namespace
}  // namespace corvane::e2e
