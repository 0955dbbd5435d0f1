// The start screen of the real program beside a sample roster, and the end
// that leaves it readable.

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/screen_picture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

// Record 0 of the sample roster, the command awaited with the cursor hidden.
constexpr const char* startScreen = R"(
                   {r:Corvane Editor }{w:version 1.1}
                        {w:Copyright 2026 Corvane authors}
          {w:Any game name here is a trademark of its respective owner.}


{y:1.  Record }{m: 0 }
{y:2.  Name   }{m:Dana Whitcombe}
{y:3.  Status  }{m:*active*}
{y:4.  Rank    }{m:Major}
{y:5.  Score   }{m:1 250 400}
{y:6.  Died?   }{m:No }{y:      Ejected: }{m: 2 }
{y:7.  Medals:}
{m: 1}{y: Purple Heart                        }{m: 0}{y:  Air Force Commendation}
{m: 2}{y: Air Medal                           }{m: 0}{y:  Meritorious Service Award}
{m: 1}{y: Distinguished Flying Cross          }{m: 0}{y:  Legion of Merit}
{m: 0}{y: Silver Star                         }{m: 0}{y:  Air Force Cross}
{m: 0}{y: Congressional Medal of Honor}
{y:8. Campaign Medals:}
{m:1}{y: Korea                  }{m:0}{y: Gulf War               }{m:2}{y: Panama}

                        {c:[S]ave   [A]bort to DOS   [1-8] Edit}
cursor 22,1 hidden
)";

// The screen is checked twice, before and after the exit: first against the literal picture above,
// then against a screen built from the record's bytes. A mistake in the shared row helpers
// therefore can't hide a wrong start screen.
TEST(Frame, TextsAndColoursCellByCellAndTheScreenStaysAfterExit) {
    TempDir dir;
    const Bytes before = makeSampleRoster(dir.path());
    TerminalSession s(sessionIn(dir));

    // Row 21 is the lowest row with text in the picture, so the wait ends on a screen that has its
    // command line.
    ASSERT_TRUE(s.waitSettled("the command line on row 21", showsAt(21, 25, commandLine)));
    EXPECT_TRUE(screenIs(s, startScreen));
    writePictureIfAsked(s, "screen-start.svg");

    ASSERT_TRUE(exitProgram(s));
    // Text left on the alternate screen would vanish when the terminal switches back, so the
    // program has to end on the normal one.
    EXPECT_FALSE(s.altScreen()) << "the last screen must be on the normal screen";
    EXPECT_TRUE(screenIs(s, exitedScreen(0, decodeRecord(before, 0))));
    // No save was made, so starting and exiting must leave the roster's bytes as they were.
    EXPECT_EQ(readFile(dir.roster()), before);
}

}  // namespace
}  // namespace corvane::e2e
