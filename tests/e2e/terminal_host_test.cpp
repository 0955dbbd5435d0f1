// The terminal host seen from outside: signals that end the program, bytes
// the locale cannot decode, a window too small for the screen, and where the
// shell's prompt goes after the end.

#include <signal.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/sample_session.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

struct EndingSignal {
    const char* name;
    int number;
};

// gtest finds this by argument-dependent lookup and prints the short name in place of the struct's
// raw bytes.
void PrintTo(const EndingSignal& e, std::ostream* out) { *out << e.name; }

// The session fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EndingSignals : public SampleRosterSession, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(EndingSignals, RestoreTheTerminalAndEndWithoutSaving) {
    TerminalSession& s = *session;
    ASSERT_TRUE(editName(s, record, "Unsaved"));
    ASSERT_EQ(kill(s.pid(), GetParam().number), 0);
    ASSERT_TRUE(s.waitForExit(2s));
    EXPECT_EQ(s.exitStatus(), 128 + GetParam().number) << "signal " << s.terminatingSignal().value_or(0);
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. SIGKILL and SIGSTOP cannot be tested this way, as no program can catch them.
INSTANTIATE_TEST_SUITE_P(E2e, EndingSignals,
                         ::testing::Values(EndingSignal{"HUP", SIGHUP}, EndingSignal{"QUIT", SIGQUIT},
                                           EndingSignal{"USR1", SIGUSR1}, EndingSignal{"USR2", SIGUSR2},
                                           EndingSignal{"PIPE", SIGPIPE}, EndingSignal{"ALRM", SIGALRM},
                                           EndingSignal{"TERM", SIGTERM}, EndingSignal{"XCPU", SIGXCPU},
                                           EndingSignal{"XFSZ", SIGXFSZ}, EndingSignal{"VTALRM", SIGVTALRM},
                                           EndingSignal{"PROF", SIGPROF}, EndingSignal{"RTMIN", SIGRTMIN}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Undecodable {
    const char* name;
    const char* locale;
    // Filled from string literals, so a NUL among the bytes would end them early.
    std::string bytes;
};

void PrintTo(const Undecodable& u, std::ostream* out) { *out << u.name; }

class DroppedBytes : public ::testing::TestWithParam<Undecodable> {};

// Bytes the locale cannot decode, and what terminals send unasked: dropped
// whole wherever they come, none of it typed: no key, no bell, no end.
TEST_P(DroppedBytes, ChangeNothingAtTheCommandStepNorInAQuestion) {
    const Undecodable& u = GetParam();
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    RecordFields record = decodeRecord(file, 0);
    TerminalSession s(sessionIn(dir, "xterm-256color", u.locale));
    ASSERT_TRUE(s.waitSettled("record 0 shown", allOf({recordShown(0, record), awaitingCommand()})));

    s.send(u.bytes);
    // Nothing is expected to change, so there is no state to wait for; the program just gets time
    // to react wrongly.
    s.settle(150ms);
    EXPECT_TRUE(s.running()) << s.dump();
    EXPECT_EQ(s.bells(), 0);
    EXPECT_TRUE(recordShown(0, record)(s) && awaitingCommand()(s)) << s.dump();

    // The same bytes now come in the middle of typing. The name must be exactly "Abc", which shows
    // that the letters on both sides survive and nothing between them is taken as a key.
    ASSERT_TRUE(editName(s, record, std::string("Ab") + u.bytes + "c", "Abc"));
    EXPECT_EQ(s.bells(), 0);
    ASSERT_TRUE(saveRecord(s));
    // Only now is the new name put into the expected bytes, so the last comparison proves that the
    // save wrote "Abc" and changed nothing else.
    encodeRecord(file, 0, record);
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

// Adds whole parts until the size is reached, so it can overshoot: "title " up to 10240 gives
// 10242 bytes. `part` must not be empty, or the loop never ends.
std::string repeated(std::string_view part, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += part;
    return out;
}

// The first case is broken UTF-8 because 0xC4 announces a continuation byte and 0xD6 is none. The
// third is valid UTF-8 that the C locale has no characters for. The rest are complete control
// sequences, two of them over 10 KB to outgrow a small input buffer.
INSTANTIATE_TEST_SUITE_P(
    E2e, DroppedBytes,
    ::testing::Values(Undecodable{"Latin1InUtf8", "C.UTF-8", "\xc4\xd6\xdc"},
                      Undecodable{"StrayContinuationsInUtf8", "C.UTF-8", "\x80\xbf\xfe\xff"},
                      Undecodable{"Utf8InTheCLocale", "C", "\xc3\xa9\xc3\xa9\xc3\xa9"},
                      // 40 bytes, as some terminals and multiplexers send unasked.
                      Undecodable{"DeviceAttributesReply", "C.UTF-8", "\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28;29c"},
                      Undecodable{"CursorPositionReportAndFocus", "C.UTF-8", "\x1b[24;80R\x1b[I\x1b[O"},
                      Undecodable{"MouseReports", "C.UTF-8", "\x1b[<0;12;5M\x1b[<0;12;5m\x1b[M !!"},
                      Undecodable{"A10KbControlSequence", "C.UTF-8", "\x1b[" + repeated("1;", 10240) + "m"},
                      Undecodable{"A10KbOsc", "C.UTF-8", "\x1b]0;" + repeated("title ", 10240) + "\x07"}),
    [](const auto& info) { return std::string(info.param.name); });

class SmallWindow : public SampleRosterSession {};

const char* const notice80x24 = "Needs a window of at least 80 x 24; this one is ";

TEST_F(SmallWindow, ShowsANoticeForAsLongAsItIsTooSmall) {
    TerminalSession& s = *session;
    // resize takes rows first, while the notice names columns first: 20 rows of 60 columns read
    // "60 x 20."
    s.resize(20, 60);
    // The name at column 53 ends at column 58, so it is still whole in 60 columns and shows that
    // the screen is cropped, not rearranged.
    ASSERT_TRUE(s.waitSettled("the notice at the bottom, the screen's top left above it",
                              allOf({showsAt(20, 1, std::string(notice80x24) + "60 x 20."),
                                     showsAt(6, 1, "1.  Record  0 "), showsAt(19, 53, "Panama")})));
    EXPECT_FALSE(s.cursorVisible());

    s.resize(25, 80);
    ASSERT_TRUE(s.waitSettled("the whole screen again", allOf({recordShown(0, record), awaitingCommand()})));
    // Row 20 held the notice and belongs to no part of the record screen, so text left there would
    // mean the notice was not erased.
    for (int row : {20, 24, 25}) EXPECT_TRUE(s.rowBlank(row, 1, 80)) << row << "\n" << s.dump();

    // A status line's row lost: row 25 is never written, so nothing to say.
    s.resize(24, 80);
    ASSERT_TRUE(s.waitSettled("the screen at 80 x 24", allOf({recordShown(0, record), awaitingCommand()})));
    EXPECT_TRUE(s.rowBlank(24, 1, 80)) << s.dump();
    // The exit question and the normal end must work in the smallest accepted window too.
    ASSERT_TRUE(exitProgram(s));
}

class ProgramEnd : public SampleRosterSession {};

TEST_F(ProgramEnd, TheShellPromptStartsARowOfItsOwn) {
    TerminalSession& s = *session;
    ASSERT_TRUE(press(s, "5", "the score question", showsAt(22, 1, scoreQuestion)));
    s.send("12");
    // Without this wait Ctrl-C could end the program before the digits are on the screen. The
    // question is 13 characters long, so they start at column 14.
    ASSERT_TRUE(s.waitUntil("12 echoed", showsAt(22, 14, "12")));
    s.send(keys::ctrlC);
    ASSERT_TRUE(s.waitForExit(2s));
    // The cursor was left behind the digits on row 22. It must end at the start of row 23, or the
    // shell would write its prompt into the question.
    EXPECT_EQ(s.cursor().row, 23);
    EXPECT_EQ(s.cursor().col, 1);
    EXPECT_TRUE(s.showsAt(22, 1, std::string(scoreQuestion) + "12")) << s.dump();
}

}  // namespace
}  // namespace corvane::e2e
