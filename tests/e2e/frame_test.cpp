// The start screen of the real program beside a sample roster, and the end
// that leaves it readable.

#include <gtest/gtest.h>

#include "roster_fixture.h"
#include "screen_checks.h"
#include "screen_picture.h"
#include "terminal_session.h"

namespace corvane::e2e {
namespace {

TEST(Frame, TextsAndColoursCellByCellAndTheScreenStaysAfterExit) {
    TempDir dir;
    const Bytes before = makeSampleRoster(dir.path());
    TerminalSession s(sessionIn(dir));

    ASSERT_TRUE(s.waitSettled("the command line on row 21", showsAt(21, 25, commandLine)));
    EXPECT_TRUE(noMismatches(s, frameMismatches(s)));
    EXPECT_FALSE(s.cursorVisible()) << "the cursor is hidden while a command is awaited";
    writePictureIfAsked(s, "screen-start.svg");

    ASSERT_TRUE(exitProgram(s));
    EXPECT_FALSE(s.altScreen()) << "the last screen must be on the normal screen";
    EXPECT_TRUE(s.cursorVisible());
    EXPECT_TRUE(noMismatches(s, frameMismatches(s)));
    EXPECT_TRUE(s.showsAt(21, 25, commandLine)) << s.dump();
    EXPECT_TRUE(s.showsAt(22, 1, exitQuestion)) << s.dump();
    EXPECT_EQ(readFile(dir.roster()), before);
}

}  // namespace
}  // namespace corvane::e2e
