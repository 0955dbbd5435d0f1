// Job control: Ctrl+Z, or SIGTSTP from outside, under a shell that does job
// control, and where nothing does (an orphaned process group).

#include <signal.h>
#include <termios.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/sample_session.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

// The job shell's job: its one child.
pid_t jobOf(pid_t shell) {
    const std::string task = "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children";
    std::ifstream children(task);
    pid_t job = -1;
    children >> job;
    return job;
}

ScreenPredicate showsSomewhere(std::string text) {
    return [text = std::move(text)](const TerminalSession& s) {
        for (int row = 1; row <= s.rows(); ++row) {
            if (s.rowText(row).find(text) != std::string::npos) return true;
        }
        return false;
    };
}

ScreenPredicate screenShows(std::string expected) {
    return [expected = std::move(expected)](const TerminalSession& s) { return static_cast<bool>(screenIs(s, expected)); };
}

::testing::AssertionResult runsRaw(const TerminalSession& s) {
    const termios modes = s.currentModes();
    if ((modes.c_lflag & (ICANON | ECHO)) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the terminal is in cooked modes: lflag " << std::hex << modes.c_lflag;
}

struct StopCase {
    const char* name;
    bool byKey;  // Ctrl+Z typed; else SIGTSTP sent to the job
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class UnderAShell : public ::testing::TestWithParam<StopCase> {};

// Stopped inside the name question: the terminal is handed back as at the
// end, without the last picture; after fg the whole screen comes back with
// the question where it was, and the typing goes on.
TEST_P(UnderAShell, TheStopHandsTheTerminalBackAndFgGoesOnWhereItWas) {
    TempDir dir;
    const Bytes file = makeSampleRoster(dir.path());
    RecordFields record = decodeRecord(file, 0);
    SessionOptions options = sessionIn(dir);
    options.binary = JOB_SHELL;
    options.arguments = {CORVANE_BINARY};
    TerminalSession s(options);
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, record)));
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    ASSERT_TRUE(press(s, "Half", "Half typed", showsAt(22, 39, "Half")));

    if (GetParam().byKey)
        s.send("\x1a");
    else
        ASSERT_EQ(kill(jobOf(s.pid()), SIGTSTP), 0);
    ASSERT_TRUE(s.waitSettled("the shell's line", showsSomewhere("[job stopped]")));
    EXPECT_TRUE(terminalRestored(s)) << "while stopped";
    EXPECT_FALSE(showsSomewhere("Corvane Editor")(s)) << "the last picture is left for the end\n" << s.dump();

    s.wipeScreen();
    ASSERT_EQ(kill(s.pid(), SIGUSR1), 0);  // fg
    std::vector<std::string> rows = recordRows(0, record);
    rows.push_back(NotationRow().at(1, 'w', std::string(nameQuestion) + "Half").text());
    ASSERT_TRUE(s.waitSettled("the whole screen again, the question where it was",
                              screenShows(screenText(rows, "cursor 22,43 shown"))));
    EXPECT_TRUE(s.altScreen());
    EXPECT_TRUE(runsRaw(s));

    s.send("way\r");
    record.name = "Halfway";
    ASSERT_TRUE(s.waitSettled("the name typed on", allOf({recordShown(0, record), promptAreaBlank()})));
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

INSTANTIATE_TEST_SUITE_P(E2e, UnderAShell,
                         ::testing::Values(StopCase{"CtrlZ", true}, StopCase{"SigtstpFromOutside", false}),
                         [](const auto& info) { return std::string(info.param.name); });

class WithoutJobControl : public SampleRosterSession {};

// The kernel discards the stop of an orphaned process group (here the
// program leads a session of its own): it must not stay handed back.
TEST_F(WithoutJobControl, CtrlZTakesTheTerminalBackAtOnce) {
    TerminalSession& s = *session;
    s.wipeScreen();
    s.send("\x1a");
    ASSERT_TRUE(s.waitSettled("the whole screen again", screenShows(awaitingCommandScreen(0, record)), 100ms));
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(s.altScreen());
    EXPECT_TRUE(runsRaw(s));
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
}

}  // namespace
}  // namespace corvane::e2e
