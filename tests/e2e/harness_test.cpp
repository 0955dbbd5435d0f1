// The harness itself, against small shell programs whose output is known:
// a fault here would make every end-to-end test pass or fail for the wrong
// reason.

#include <signal.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/screen_picture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

// Runs a script with sh -c inside the test's folder, through the same TerminalSession that drives
// the real program. The terminal type matters only to a test that prints it.
SessionOptions shell(const TempDir& dir, std::string script, std::string term = "xterm-256color") {
    SessionOptions o;
    o.binary = "/bin/sh";
    o.arguments = {"-c", std::move(script)};
    o.directory = dir.path();
    o.term = std::move(term);
    return o;
}

TEST(Harness, ColoursComeInTextColourNumbersAndBoldFoldsIntoBright) {
    // Declared before the session, so the session is destroyed first and the folder is still there
    // while it ends.
    TempDir dir;
    // SGR 91 is bright red in ANSI order: text colour 12. Yellow (3) with
    // bold is how an 8-colour terminal shows colour 14. 44 is a blue (1) background.
    TerminalSession s(shell(dir, "printf '\\033[91mA\\033[0m\\033[1;33mB\\033[0m\\033[37;44mC\\033[0mD'"));
    ASSERT_TRUE(s.waitUntil("ABCD", showsAt(1, 1, "ABCD")));
    // Text colour numbers swap the red and blue bits of the ANSI ones: ANSI 9 (1001) becomes 12
    // (1100), and ANSI 3 with bold becomes 6 + 8 = 14. ansiFg keeps the number as it was sent.
    EXPECT_EQ(s.cell(1, 1).fg, 12);
    EXPECT_EQ(s.cell(1, 1).ansiFg, 9);
    EXPECT_FALSE(s.cell(1, 1).bold);
    EXPECT_EQ(s.cell(1, 2).fg, 14);
    EXPECT_EQ(s.cell(1, 2).ansiFg, 3);
    EXPECT_TRUE(s.cell(1, 2).bold);
    EXPECT_EQ(s.cell(1, 3).fg, 7);
    EXPECT_EQ(s.cell(1, 3).bg, 1);
    // After the reset, D has the default colour, reported as -1 and not as a number of the
    // palette. The cell behind it was never written, so its text is empty, not a blank.
    EXPECT_EQ(s.cell(1, 4).fg, -1);
    EXPECT_EQ(s.cell(1, 5).text, "");
}

// The script enters the alternate screen twice and leaves it once, so it ends there. The cursor is
// sent home before "stays" because switching screens does not move it to row 1, column 1.
TEST(Harness, TheAlternateScreenIsEmulated) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf 'kept\\033[?1049h\\033[2Jgone\\033[?1049l'; printf '\\033[?1049h\\033[Hstays'"));
    ASSERT_TRUE(s.waitForExit());
    EXPECT_TRUE(s.altScreen());
    EXPECT_TRUE(s.showsAt(1, 1, "stays")) << s.dump();
}

// The erase between the two switches touches the alternate screen only, so "kept" must still be
// there afterwards.
TEST(Harness, LeavingTheAlternateScreenBringsBackTheNormalOne) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf 'kept\\033[?1049h\\033[2Jgone\\033[?1049l'"));
    ASSERT_TRUE(s.waitForExit());
    EXPECT_FALSE(s.altScreen());
    EXPECT_TRUE(s.showsAt(1, 1, "kept")) << s.dump();
}

TEST(Harness, CursorVisibilityAndPositionAreTracked) {
    TempDir dir;
    // The read holds the script between hiding and showing the cursor, so both states can be
    // checked.
    TerminalSession s(shell(dir, "printf '\\033[?25l\\033[5;7Hx'; read line; printf '\\033[?25h'"));
    ASSERT_TRUE(s.waitSettled("x at row 5", showsAt(5, 7, "x")));
    EXPECT_FALSE(s.cursorVisible());
    // Writing x in column 7 moves the cursor on to column 8.
    EXPECT_EQ(s.cursor(), (Position{5, 8}));
    s.send("\r");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_TRUE(s.cursorVisible());
}

TEST(Harness, TypedBytesArriveUnchanged) {
    TempDir dir;
    // Without raw mode the terminal driver would treat 7f as erase and 03 as an interrupt. dd then
    // takes exactly five single bytes, the three and two sent below.
    TerminalSession s(shell(dir, "stty raw -echo; dd bs=1 count=5 2>/dev/null | od -An -tx1"));
    s.settle(100ms);  // stty must have run before the bytes come
    s.send("\x7f\b\x03");
    s.send("\x1b[");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_NE(s.output().find("7f 08 03 1b 5b"), std::string::npos) << s.dump();
}

TEST(Harness, KeysFollowTheCursorKeyModeTheProgramSet) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf '\\033[?1h\\033=ready'; read line"));
    EXPECT_EQ(s.keyBytes(VTERM_KEY_UP), "\x1b[A");
    EXPECT_EQ(s.keyBytes(VTERM_KEY_KP_0), "0");
    // "ready" is printed after both mode sequences, so once it is on the screen the emulator has
    // handled them and the key bytes must have changed.
    ASSERT_TRUE(s.waitUntil("ready", showsAt(1, 1, "ready")));
    EXPECT_EQ(s.keyBytes(VTERM_KEY_UP), "\x1bOA");
    EXPECT_EQ(s.keyBytes(VTERM_KEY_KP_0), "\x1bOp");
    s.send("\r");
    ASSERT_TRUE(s.waitForExit());
}

TEST(Harness, ChildGetsTermLocaleAndNoLinesOrColumns) {
    TempDir dir;
    // Set in the test's own environment, where a child would normally inherit them. In the script,
    // ${LINES-none} gives "none" only if the variable is unset, not if it is empty. Both are
    // removed again once the session has started, so later tests don't see them.
    setenv("LINES", "10", 1);
    setenv("COLUMNS", "20", 1);
    TerminalSession s(
        shell(dir, "echo \"$TERM/$LANG/$LC_ALL/${LINES-none}/${COLUMNS-none}/$(pwd)\"; stty size", "screen"));
    unsetenv("LINES");
    unsetenv("COLUMNS");
    ASSERT_TRUE(s.waitForExit());
    // The path is resolved because pwd in the child names the real folder, even if the temporary
    // path goes through a symbolic link. The text before it takes 33 columns, so a path over 47
    // characters would wrap and push the stty line off row 2.
    const std::string expected = "screen/C.UTF-8/C.UTF-8/none/none/" + std::filesystem::canonical(dir.path()).string();
    EXPECT_TRUE(s.showsAt(1, 1, expected)) << s.dump();
    EXPECT_TRUE(s.showsAt(2, 1, "25 80")) << s.dump();
}

TEST(Harness, ResizeReachesTheChildAndTheEmulator) {
    TempDir dir;
    TerminalSession s(shell(dir, "read line; stty size"));
    // The child waits in read until Enter is sent, so stty runs after the resize. The echoed Enter
    // uses up row 1, which puts the answer on row 2.
    s.resize(30, 100);
    EXPECT_EQ(s.rows(), 30);
    EXPECT_EQ(s.cols(), 100);
    s.send("\r");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_TRUE(s.showsAt(2, 1, "30 100")) << s.dump();
}

TEST(Harness, ExitStatusSignalAndCpuTime) {
    TempDir dir;
    TerminalSession ends(shell(dir, "exit 3"));
    ASSERT_TRUE(ends.waitForExit());
    EXPECT_EQ(ends.exitStatus(), 3);
    EXPECT_LT(ends.cpuTime(), std::chrono::milliseconds(500));

    TerminalSession hungUp(shell(dir, "read line"));
    // Gives the shell time to reach its read, so the hang-up meets a waiting program. It ends by
    // the signal and not by an exit of its own.
    hungUp.settle(100ms);
    hungUp.hangUp();
    ASSERT_TRUE(hungUp.waitForExit(1s));
    EXPECT_EQ(hungUp.terminatingSignal(), SIGHUP);
}

TEST(Harness, BellsAndTitlesAreCounted) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf 'a\\007b\\007\\033]0;named\\007'"));
    ASSERT_TRUE(s.waitForExit());
    // Three BEL bytes are sent, but the last one ends the title sequence and must not count as a
    // bell.
    EXPECT_EQ(s.bells(), 2);
    EXPECT_EQ(s.titleChanges(), 1);
    EXPECT_EQ(s.title(), "named");
}

TEST(Harness, ATimedOutWaitFailsWithTheScreen) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf 'something else'; sleep 2"));
    // The 200 ms run out long before the two-second sleep, so the wait fails by its time limit
    // while the child is still running.
    const auto result = s.waitUntil("a text that never comes", showsAt(1, 1, "never"), 200ms);
    EXPECT_FALSE(result);
    // The blanks after the text show that the message carries the screen row itself, not just the
    // script's output.
    EXPECT_NE(std::string(result.message()).find("something else      "), std::string::npos) << result.message();
}

TEST(Harness, WipedScreenIsBlankButThePenStays) {
    TempDir dir;
    TerminalSession s(shell(dir, "printf '\\033[33mab'; read line; printf 'c'"));
    ASSERT_TRUE(s.waitSettled("ab", showsAt(1, 1, "ab")));
    s.wipeScreen();
    EXPECT_TRUE(s.rowBlank(1));
    s.send("\r");
    ASSERT_TRUE(s.waitForExit());
    // The echoed Enter moved on a row; the program's colour survived the wipe.
    EXPECT_TRUE(s.showsAt(2, 1, "c")) << s.dump();
    // The script sets its colour once, before the wipe. ANSI yellow 3 is text colour 6, so c has
    // it only if the wipe left the pen alone.
    EXPECT_EQ(s.cell(2, 1).fg, 6);
}

TEST(Harness, TerminalRestoredSeesModesLeftBehind) {
    TempDir dir;
    // Switches on each mode and then undoes it; stty -g prints the pty modes in a form that stty
    // takes back.
    TerminalSession clean(shell(dir, "printf '\\033[?1h\\033=\\033[?25l\\033[?1049h'; m=$(stty -g); stty raw; stty $m;"
                                     " printf '\\033[?1049l\\033[?25h\\033[?1l\\033>'"));
    ASSERT_TRUE(clean.waitForExit());
    EXPECT_TRUE(terminalRestored(clean));

    TerminalSession left(shell(dir, "printf '\\033[?1h\\033=\\033[?25l\\033[?1049h'; stty raw -echo"));
    ASSERT_TRUE(left.waitForExit());
    const auto result = terminalRestored(left);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    // The second script leaves all five behind, and one message must name each of them, so the
    // check may not stop at the first problem it finds.
    for (const char* problem : {"alternate screen", "cursor is hidden", "cursor keys", "keypad", "pty modes"}) {
        EXPECT_NE(message.find(problem), std::string::npos) << problem << " not seen in:\n" << message;
    }
}

TEST(Harness, PictureHoldsTheTextInItsColours) {
    TempDir dir;
    // SGR 93 is bright yellow and 44 a blue background, the two fills looked for below. The
    // characters < and & are there because SVG text must hold them escaped.
    TerminalSession s(shell(dir, "printf '\\033[93;44mA<&\\033[0m'"));
    ASSERT_TRUE(s.waitForExit());
    const std::string svg = screenPicture(s);
    EXPECT_NE(svg.find("fill=\"#ffff55\""), std::string::npos) << svg;
    EXPECT_NE(svg.find(">A&lt;&amp;</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("fill=\"#0000aa\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace corvane::e2e
