// What is the console's own under wine: Ctrl+C as the control event, typed
// and sent; a window too small and then resized; a console of the
// program's own, as Explorer gives it when a roster is dragged onto
// corvane.exe; the command line in UTF-16, and without a console.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_windows/wine_fixture.h"

namespace corvane::wine {
namespace {

namespace fs = std::filesystem;
using e2e::NotationRow;

class Break : public SampleRoster {
protected:
    // An unsaved change, so that a save by mistake would show.
    void editName(const std::string& name) {
        ASSERT_TRUE(session->press("2", "the name question", showsAt(22, 1, e2e::nameQuestion)));
        session->send(name + "\r");
        record.name = name;
        ASSERT_TRUE(session->waitForScreen("the new name", e2e::awaitingCommandScreen(0, record)));
    }
};

// The processor time the program uses in a second in which nothing happens.
double idleSecond(WineSession& s) {
    const double before = s.programCpuSeconds();
    s.waitUntil("a second", [](const test::ScreenImage&) { return false; }, 1s);
    return s.programCpuSeconds() - before;
}

struct BreakWindow {
    const char* name;
    int rows;
    int cols;
};

class BreakAtTheCommandStep : public Break, public ::testing::WithParamInterface<BreakWindow> {};

// The break request waits for the next key, at any size: in a window too
// small, which refuses every key, that key is pressed all the same. The next
// key is a save; the break comes first and it is not acted on.
TEST_P(BreakAtTheCommandStep, CtrlCEndsAtTheNextKeyWithoutSaving) {
    WineSession& s = *session;
    const bool fits = GetParam().rows == 25;
    ASSERT_NO_FATAL_FAILURE(editName("Unsaved"));
    if (!fits) {
        ASSERT_TRUE(s.resizeConsole(GetParam().cols, GetParam().rows));
        ASSERT_TRUE(s.waitUntil("the notice", showsAt(GetParam().rows, 1, "Needs a window of at least 80 x 24; this one is " +
                                                                           std::to_string(GetParam().cols) + " x " +
                                                                           std::to_string(GetParam().rows) + ".")));
    }
    EXPECT_LT(idleSecond(s), 0.05) << "waiting for a key costs nothing";
    s.ctrlC();
    // The control event comes on a thread of its own: a second for it to be
    // noted, and the wait for the next key, woken by the break, blocks again.
    EXPECT_LT(idleSecond(s), 0.05);
    EXPECT_TRUE(s.running()) << "the break request waits for the next key";
    const int bells = s.bells();
    s.send("S");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.bells(), bells) << "the key ends the program, unrefused";
    if (fits) {
        EXPECT_TRUE(test::screenIs(s.screen(), e2e::screenText(e2e::recordRows(0, record), "cursor 22,1 shown"),
                                   test::programColours))
            << "the last screen stays, no save message";
    }
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(rosterIn(dir))));
    EXPECT_EQ(s.state().inputMode, s.inputModeBefore());
}

INSTANTIATE_TEST_SUITE_P(Wine, BreakAtTheCommandStep,
                         ::testing::Values(BreakWindow{"FullWindow", 25, 80}, BreakWindow{"TooSmallWindow", 20, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Break, CtrlCTypedInsideALineQuestionEndsAtOnce) {
    WineSession& s = *session;
    ASSERT_NO_FATAL_FAILURE(editName("Unsaved"));
    ASSERT_TRUE(s.press("5", "the score question", showsAt(22, 1, e2e::scoreQuestion)));
    s.send("12");
    ASSERT_TRUE(s.waitUntil("12 echoed", showsAt(22, 14, "12")));
    s.send("\x03");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_TRUE(s.screen().cursorVisible);
    EXPECT_EQ(textAt(s.screen(), 22, 1, 15), std::string(e2e::scoreQuestion) + "12") << s.dump();
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(rosterIn(dir))));
}

TEST_F(WineTest, ATooSmallWindowShowsTheNoticeRefusesKeysAndARepaintFollowsTheResize) {
    TempDir dir;
    const Bytes file = makeSampleRoster(dir);
    WineOptions options = optionsIn(dir);
    options.rows = 20;
    options.cols = 70;
    WineSession s(options);
    ASSERT_TRUE(s.waitUntil("the notice", showsAt(20, 1, "Needs a window of at least 80 x 24; this one is 70 x 20.")));
    EXPECT_EQ(textAt(s.screen(), 1, 20, 14), "Corvane Editor") << "the part that fits";
    EXPECT_FALSE(s.screen().cursorVisible);
    ASSERT_TRUE(s.pressRefused("2"));
    ASSERT_TRUE(s.pressRefused("A"));

    ASSERT_TRUE(s.resizeConsole(80, 25));
    ASSERT_TRUE(s.waitForScreen("the whole screen", e2e::awaitingCommandScreen(0, e2e::decodeRecord(file, 0))));
    ASSERT_TRUE(s.press("2", "the name question", showsAt(22, 1, e2e::nameQuestion)));
}

// As Explorer starts it for a roster dragged onto corvane.exe: the console
// is the program's alone, the roster's path the one argument, the window
// of whatever size the user's settings give.
TEST_F(WineTest, AConsoleOfItsOwnIsMadeTheScreensSizeAndWaitsForAKeyAtTheEnd) {
    TempDir dir;
    makeSampleRoster(dir);
    fs::create_directory(dir.path() / "game");
    const fs::path dragged = dir.path() / "game" / "pilots.dat";
    fs::rename(rosterIn(dir), dragged);
    Bytes file = e2e::readFile(dragged);
    WineOptions options;
    options.directory = dir.path();
    options.arguments = {windowsPath(dragged)};
    options.rows = 30;
    options.cols = 100;
    options.ownConsole = true;
    WineSession s(options);
    RecordFields r = e2e::decodeRecord(file, 0);
    ASSERT_TRUE(s.waitForScreen("record 0", e2e::awaitingCommandScreen(0, r)));
    const ConsoleState console = s.state();
    EXPECT_EQ(console.bufferCols, 80);
    EXPECT_EQ(console.bufferRows, 25);
    EXPECT_EQ(console.windowCols, 80);
    EXPECT_EQ(console.windowRows, 25);

    ASSERT_TRUE(s.press("5", "the score question", showsAt(22, 1, e2e::scoreQuestion)));
    r.score = 4242;
    ASSERT_TRUE(s.press("4242\r", "the new score", screenEquals(e2e::awaitingCommandScreen(0, r))));
    ASSERT_TRUE(s.press("S", "the save message", showsAt(22, 24, e2e::savedMessage)));
    ASSERT_TRUE(s.waitForScreen("the record read back", e2e::awaitingCommandScreen(0, r)));
    e2e::encodeRecord(file, 0, r);
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(dragged)));

    ASSERT_TRUE(s.press("A", "the exit question", showsAt(22, 1, e2e::exitQuestion)));
    std::vector<std::string> rows = e2e::recordRows(0, r);
    rows.push_back(NotationRow().at(1, 'w', e2e::exitQuestion).text());
    rows.push_back("Press any key to close this window.");
    ASSERT_TRUE(
        s.press("Y", "the line that asks for a key", screenEquals(e2e::screenText(rows, "cursor 23,36 shown"))));
    s.waitUntil("a while", [](const test::ScreenImage&) { return false; }, 300ms);
    EXPECT_TRUE(s.running()) << "the window stays until a key";
    s.send(" ");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
}

// A folder named in a language the ANSI code page cannot hold arrives whole.
TEST_F(WineTest, AFolderOfAnyNameIsShownAndSaved) {
    TempDir dir;
    const Bytes sample = makeSampleRoster(dir);
    const fs::path folder = dir.path() / "Pilotes d'été 航空";
    fs::create_directory(folder);
    fs::rename(rosterIn(dir), folder / "ROSTER");
    Bytes file = sample;
    WineOptions options = optionsIn(dir);
    options.arguments = {windowsPath(folder)};
    WineSession s(options);
    RecordFields r = e2e::decodeRecord(file, 0);
    ASSERT_TRUE(s.waitForScreen("record 0", e2e::awaitingCommandScreen(0, r)));
    ASSERT_TRUE(s.press("5", "the score question", showsAt(22, 1, e2e::scoreQuestion)));
    r.score = 77;
    ASSERT_TRUE(s.press("77\r", "the new score", screenEquals(e2e::awaitingCommandScreen(0, r))));
    ASSERT_TRUE(s.press("S", "the save message", showsAt(22, 24, e2e::savedMessage)));
    ASSERT_TRUE(s.waitForScreen("the record read back", e2e::awaitingCommandScreen(0, r)));
    e2e::encodeRecord(file, 0, r);
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(folder / "ROSTER")));
    ASSERT_TRUE(s.press("A", "the exit question", showsAt(22, 1, e2e::exitQuestion)));
    s.send("Y");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
}

// The usage line in the console: an argument's control characters do not
// reach it, where a console with VT processing on would act on them.
TEST_F(WineTest, AWrongCommandLineInTheConsoleShowsNoControlOfItsArgument) {
    TempDir dir;
    WineOptions options = optionsIn(dir);
    options.arguments = {"-\x1b[2J\x1b]0;x\x07"};
    WineSession s(options);
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 2);
    const std::string line = "corvane: unknown option '-?[2J?]0;x?' (usage: corvane [--help | --version | [--] PATH])";
    const test::ScreenImage screen = s.screen();
    EXPECT_EQ(textAt(screen, 1, 1, 80) + textAt(screen, 2, 1, static_cast<int>(line.size()) - 80), line) << s.dump();
}

struct CommandLine {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;  // what standard output starts with
    std::string err;  // standard error, whole
};

void PrintTo(const CommandLine& c, std::ostream* out) { *out << c.name; }

class CommandLines : public WineTest, public ::testing::WithParamInterface<CommandLine> {};

// Without a console anywhere: standard input, output and error on pipes,
// the texts in Windows line endings.
TEST_P(CommandLines, AnswerWithoutAConsole) {
    const CommandLine& c = GetParam();
    const Answer a = runWithoutConsole(c.arguments);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(a.err, c.err);
}

// Windows' own names: the roster without its dot, a Windows path, the
// README that the zip holds; nothing of POSIX's.
TEST_F(WineTest, HelpSpeaksOfWindowsNames) {
    const Answer a = runWithoutConsole({"--help"});
    EXPECT_EQ(a.status, 0);
    for (const char* text : {"roster file ROSTER on", "look\r\n                 in for ROSTER (default: the current folder)",
                             "corvane-sample-roster C:\\Games\\Sim && corvane C:\\Games\\Sim", "See README.txt."})
        EXPECT_NE(a.out.find(text), std::string::npos) << text << " in:\n" << a.out;
    for (const char* text : {"ROSTER.", "/tmp", "corvane(1)", "directory"})
        EXPECT_EQ(a.out.find(text), std::string::npos) << text << " in:\n" << a.out;
}

INSTANTIATE_TEST_SUITE_P(
    Wine, CommandLines,
    ::testing::Values(
        CommandLine{"Version", {"--version"}, 0, "corvane 1.1\r\n", ""},
        CommandLine{"Help", {"--help"}, 0, "usage: corvane [--help | --version | [--] PATH]\r\n", ""},
        CommandLine{"UnknownOption", {"--colour"}, 2, "",
                    "corvane: unknown option '--colour' (usage: corvane [--help | --version | [--] PATH])\r\n"},
        CommandLine{"TwoPaths", {"a", "b"}, 2, "",
                    "corvane: more than one PATH (usage: corvane [--help | --version | [--] PATH])\r\n"},
        CommandLine{"NoConsoleToEditIn", {}, 1, "", "corvane: standard input is not a console\r\n"}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::wine
