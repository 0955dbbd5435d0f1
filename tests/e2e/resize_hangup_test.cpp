// The terminal changes under the program: the window is resized, or the
// terminal goes away altogether.

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/sample_session.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

class TerminalChanges : public SampleRosterSession {
protected:
    // The whole 80x25 screen painted again: the emulated screen is wiped
    // first, so only a full repaint brings everything back.
    ::testing::AssertionResult resizeAndExpectRepaint(int rows, int cols, const ScreenPredicate& painted) {
        session->wipeScreen();
        session->resize(rows, cols);
        return session->waitSettled("the screen painted again at " + std::to_string(cols) + "x" +
                                        std::to_string(rows),
                                    painted, 100ms);
    }

    ScreenPredicate wholeScreen() const {
        return [screen = awaitingCommandScreen(0, record)](const TerminalSession& s) {
            return static_cast<bool>(test::screenIs(topLeftPart(s.image()), screen, test::programColours));
        };
    }
};

TEST_F(TerminalChanges, LargerWindowShowsTheScreenTopLeftAndEditingGoesOn) {
    TerminalSession& s = *session;
    ASSERT_TRUE(resizeAndExpectRepaint(30, 100, wholeScreen()));
    for (int row = 1; row <= 30; ++row) {
        EXPECT_TRUE(s.rowBlank(row, row <= 25 ? 81 : 1)) << "row " << row << " outside the screen\n" << s.dump();
    }
    ASSERT_TRUE(editName(s, record, "Wide Sky"));

    ASSERT_TRUE(resizeAndExpectRepaint(25, 80, wholeScreen()));
    ASSERT_TRUE(saveRecord(s));
    encodeRecord(file, 0, record);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
}

// Smaller than 80 x 24 the prompt area cannot be seen: every key is refused
// with the beep, a command and an answer alike, and Ctrl+L still paints
// again. Grown back, the screen is exactly what it was.
TEST_F(TerminalChanges, SmallerWindowShowsTheTopLeftPartAndRefusesKeys) {
    TerminalSession& s = *session;
    const ScreenPredicate topLeft = allOf({
        showsAt(1, 20, "Corvane Editor version 1.1"),
        showsAt(6, 1, "1.  Record  0 "),
        showsAt(7, 1, "2.  Name "),
        showsAt(12, 1, "7.  Medals:"),
        showsAt(13, 4, "Purple Heart"),
        showsAt(13, 44, "Air Force Commen"),  // cut at column 60
        showsAt(19, 53, "Panama"),
    });
    ASSERT_TRUE(resizeAndExpectRepaint(20, 60, topLeft));
    for (const char* key : {"2", "S", "A", "y", "\r"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(pressRefused(s, key));
    }
    s.wipeScreen();
    ASSERT_TRUE(press(s, "\f", "Ctrl+L paints the top left again", topLeft));
    ASSERT_TRUE(resizeAndExpectRepaint(25, 80, wholeScreen()));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster()))) << "S was not taken";

    // The same inside a question: what was typed stays, nothing is added.
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    ASSERT_TRUE(press(s, "Ab", "Ab typed", showsAt(22, 39, "Ab")));
    const test::ScreenImage asked = s.image();
    ASSERT_TRUE(resizeAndExpectRepaint(20, 60, topLeft));
    ASSERT_TRUE(pressRefused(s, "c"));
    ASSERT_TRUE(pressRefused(s, "\r"));
    ASSERT_TRUE(resizeAndExpectRepaint(25, 80, showsAt(22, 1, std::string(nameQuestion) + "Ab")));
    EXPECT_TRUE(test::sameScreen(s.image(), asked, test::programColours));
    s.send("\r");
    record.name = "Ab";
    ASSERT_TRUE(s.waitSettled("the new name", allOf({recordShown(0, record), promptAreaBlank()})));
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
}

// A window dragged larger sends a burst of size changes; the keys typed
// right after it are decided on the size the window has when each key is
// taken, not on one of the burst's older sizes. A race, so it is tried
// several times.
TEST_F(TerminalChanges, KeysTypedRightAfterABurstOfResizesAreDecidedOnTheLastSize) {
    TerminalSession& s = *session;
    for (int attempt = 1; attempt <= 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        const int bells = s.bells();
        for (int change = 0; change < 299; ++change) {
            const bool small = change % 2 == 0;
            s.resize(small ? 20 : 30, small ? 60 : 100);
        }
        s.resize(25, 80);
        const std::string name = "Storm " + std::to_string(attempt);
        s.send("2" + name + "\r");
        record.name = name;
        ASSERT_TRUE(s.waitSettled("the new name", allOf({recordShown(0, record), promptAreaBlank()}), 100ms));
        EXPECT_EQ(s.bells(), bells) << "no key refused";
    }
    ASSERT_TRUE(exitProgram(s));
}

struct StalledCase {
    const char* name;
    int signal;
};

void PrintTo(const StalledCase& c, std::ostream* out) { *out << c.name; }

class StalledTerminal : public SampleRosterSession, public ::testing::WithParamInterface<StalledCase> {};

// The terminal stops reading (a stalled link, a paused pane) while the
// program writes: Ctrl+L after Ctrl+L fills the pty until the program's
// write blocks. An ending signal then still ends it, within a bound and
// without saving, the terminal's modes given back.
TEST_P(StalledTerminal, AnEndingSignalEndsTheProgramWhileItsOutputIsBlocked) {
    TerminalSession& s = *session;
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    s.send("Unsaved\r");
    ASSERT_TRUE(s.waitSettled("the new name", promptAreaBlank()));
    s.sendUnread(std::string(200, '\f'));  // 200 screens, far more than the pty holds
    int unread = 0;
    for (int tries = 0; tries < 300 && unread < 4000; ++tries) {
        std::this_thread::sleep_for(10ms);
        ASSERT_EQ(ioctl(s.terminal().master(), FIONREAD, &unread), 0);
    }
    ASSERT_GE(unread, 4000) << "the pty should be full";
    std::this_thread::sleep_for(100ms);  // and the program blocked writing
    ASSERT_EQ(kill(s.pid(), GetParam().signal), 0);
    ASSERT_TRUE(s.waitForExitUnread(2s));
    EXPECT_EQ(s.exitStatus(), 128 + GetParam().signal);
    const termios before = s.initialModes();
    const termios after = s.currentModes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

INSTANTIATE_TEST_SUITE_P(E2e, StalledTerminal,
                         ::testing::Values(StalledCase{"Term", SIGTERM}, StalledCase{"Hup", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HangUpPoint {
    const char* name;
    const char* keys;      // typed before the terminal goes away
    const char* question;  // on row 22 by then; "" for the command step
    bool signalled = true; // the pty is the controlling terminal: SIGHUP comes
};

void PrintTo(const HangUpPoint& p, std::ostream* out) { *out << p.name; }

class HangUp : public ::testing::TestWithParam<HangUpPoint> {};

TEST_P(HangUp, EndsWithinASecondWithoutSavingOrSpinning) {
    TempDir dir;
    const Bytes file = makeSampleRoster(dir.path());
    RecordFields record = decodeRecord(file, 0);
    SessionOptions options = sessionIn(dir);
    options.controllingTerminal = GetParam().signalled;
    TerminalSession s(options);
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, record)));
    ASSERT_TRUE(editName(s, record, "Gone Away"));
    if (*GetParam().keys != '\0') {
        ASSERT_TRUE(press(s, GetParam().keys, "the question", showsAt(22, 1, GetParam().question)));
    }
    s.hangUp();
    ASSERT_TRUE(s.waitForExit(1s));
    EXPECT_LT(s.cpuTime(), 300ms) << "CPU time " << s.cpuTime().count() << " us";
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

INSTANTIATE_TEST_SUITE_P(E2e, HangUp,
                         ::testing::Values(HangUpPoint{"AtTheCommandStep", "", ""},
                                           HangUpPoint{"InALineQuestion", "5", scoreQuestion},
                                           HangUpPoint{"AtTheExitQuestion", "A", exitQuestion},
                                           // Only the reads fail: no signal tells of the hang-up.
                                           HangUpPoint{"AtTheCommandStepWithoutSignal", "", "", false},
                                           HangUpPoint{"InALineQuestionWithoutSignal", "5", scoreQuestion, false}),
                         [](const ::testing::TestParamInfo<HangUpPoint>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::e2e
