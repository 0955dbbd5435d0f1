// The command line of the real program. --help, --version and bad usage
// answer without a terminal (standard input from /dev/null, output to
// pipes, no TERM) and open nothing; a PATH chooses the roster that the
// editor then shows and saves, in a pseudo-terminal.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

struct PlainRun {
    int status = -1;  // the exit status, or -1 when it did not exit
    std::string out;
    std::string err;
};

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// The program with no terminal anywhere: what a script or "| less" gives it.
PlainRun runWithoutTerminal(const std::vector<std::string>& arguments, const fs::path& directory) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) ADD_FAILURE() << "pipe";
    std::vector<std::string> args{CORVANE_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    const std::string dir = directory.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        for (int fd : {null, out[0], out[1], err[0], err[1]}) close(fd);
        setsid();  // no controlling terminal either
        if (chdir(dir.c_str()) != 0) _exit(126);
        execve(argv[0], argv.data(), envp);
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    PlainRun run;
    // The texts are short: both fit in the pipes before the program ends.
    int status = 0;
    waitpid(pid, &status, 0);
    run.out = drain(out[0]);
    run.err = drain(err[0]);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

const std::string usageTail = " (usage: corvane [--help | --version | [--] PATH])\n";

struct PlainCase {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    std::string out;  // a whole text, or its start where `outStartsOnly`
    bool outStartsOnly;
    std::string err;
};

void PrintTo(const PlainCase& c, std::ostream* out) { *out << c.name; }

class WithoutTerminal : public ::testing::TestWithParam<PlainCase> {};

TEST_P(WithoutTerminal, AnswersAndOpensNothing) {
    const PlainCase& c = GetParam();
    TempDir dir;
    const Bytes roster = makeSampleRoster(dir.path());
    const auto written = fs::last_write_time(dir.roster());
    const PlainRun run = runWithoutTerminal(c.arguments, dir.path());
    EXPECT_EQ(run.status, c.status);
    if (c.outStartsOnly)
        EXPECT_TRUE(run.out.starts_with(c.out)) << run.out;
    else
        EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no terminal control in a plain answer";
    EXPECT_TRUE(sameBytes(roster, readFile(dir.roster())));
    EXPECT_EQ(fs::last_write_time(dir.roster()), written);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "nothing created";
}

INSTANTIATE_TEST_SUITE_P(
    E2e, WithoutTerminal,
    ::testing::Values(
        PlainCase{"Help", {"--help"}, 0, "usage: corvane [--help | --version | [--] PATH]\n\n", true, ""},
        PlainCase{"ShortHelp", {"-h"}, 0, "usage: corvane [--help | --version | [--] PATH]\n\n", true, ""},
        PlainCase{"HelpAfterAPath", {"ROSTER.", "--help"}, 0, "usage: corvane", true, ""},
        PlainCase{"Version", {"--version"}, 0, "corvane 1.1\n", false, ""},
        PlainCase{"ShortVersion", {"-V"}, 0, "corvane 1.1\n", false, ""},
        PlainCase{"UnknownOption", {"-x"}, 2, "", false, "corvane: unknown option '-x'" + usageTail},
        PlainCase{"UnknownLongOption", {"--roster=ROSTER."}, 2, "", false,
                  "corvane: unknown option '--roster=ROSTER.'" + usageTail},
        PlainCase{"TwoPaths", {"ROSTER.", "ROSTER."}, 2, "", false, "corvane: more than one PATH" + usageTail},
        PlainCase{"EmptyPath", {""}, 2, "", false, "corvane: empty PATH" + usageTail},
        // A good command line still needs a terminal to edit in.
        PlainCase{"NoArgument", {}, 1, "", false, "corvane: standard input is not a terminal\n"},
        PlainCase{"APath", {"ROSTER."}, 1, "", false, "corvane: standard input is not a terminal\n"}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return std::string(info.param.name); });

// `base` with a name of its own for record 0, written to `file`; returns its bytes.
Bytes rosterWithPilot(const Bytes& base, const fs::path& file, const std::string& pilot) {
    Bytes bytes = base;
    RecordFields fields = decodeRecord(bytes, 0);
    fields.name = pilot + std::string(35 - pilot.size(), '\0');
    encodeRecord(bytes, 0, fields);
    fs::create_directories(file.parent_path());
    writeFile(file, bytes);
    return bytes;
}

struct PathCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* rosterFile;  // where the chosen roster lies, inside the test's folder
    const char* link;        // a symbolic link made to the folder or file of `linkTarget`, or ""
    const char* linkTarget;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class ChosenRoster : public ::testing::TestWithParam<PathCase> {};

// The current directory holds a sample roster; the PATH names another one,
// and that one is shown, edited and saved, the sample left as it was.
TEST_P(ChosenRoster, IsShownAndSaved) {
    const PathCase& c = GetParam();
    TempDir dir;
    const Bytes here = makeSampleRoster(dir.path());
    const fs::path chosen = dir.path() / c.rosterFile;
    Bytes bytes = rosterWithPilot(here, chosen, "Odile Farrant");
    if (*c.link) fs::create_symlink(c.linkTarget, dir.path() / c.link);

    SessionOptions options = sessionIn(dir);
    options.arguments = c.arguments;
    TerminalSession s(options);
    ASSERT_TRUE(s.waitSettled("the chosen roster's record 0", recordShown(0, decodeRecord(bytes, 0))));
    ASSERT_TRUE(press(s, "5", "the score question", showsAt(22, 1, scoreQuestion)));
    ASSERT_TRUE(press(s, "4242\r", "the new score", awaitingCommand()));
    ASSERT_TRUE(saveRecord(s));
    ASSERT_TRUE(exitProgram(s));
    EXPECT_EQ(s.output().find("corvane:"), std::string::npos) << "nothing on standard error";

    RecordFields saved = decodeRecord(bytes, 0);
    saved.score = 4242;
    encodeRecord(bytes, 0, saved);
    EXPECT_TRUE(sameBytes(bytes, readFile(chosen)));
    EXPECT_TRUE(sameBytes(here, readFile(dir.roster()))) << "the current directory's roster is not touched";
}

INSTANTIATE_TEST_SUITE_P(
    E2e, ChosenRoster,
    ::testing::Values(PathCase{"Folder", {"other"}, "other/ROSTER.", "", ""},
                      PathCase{"FolderWithSlash", {"other/"}, "other/ROSTER.", "", ""},
                      PathCase{"FolderByTheNameRule", {"other"}, "other/roster", "", ""},
                      PathCase{"FileOfAnyName", {"pilots.dat"}, "pilots.dat", "", ""},
                      PathCase{"FileAfterOptionsEnd", {"--", "-x"}, "-x", "", ""},
                      PathCase{"LinkToAFolder", {"games"}, "other/ROSTER.", "games", "other"},
                      PathCase{"LinkToAFile", {"current"}, "saves/pilots", "current", "saves/pilots"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// A folder without a roster: the fixed failure screen, status 1, and the
// line on standard error below it naming the folder.
TEST(ChosenRosterMissing, FolderWithoutARosterFailsNamingIt) {
    TempDir dir;
    makeSampleRoster(dir.path());
    fs::create_directory(dir.path() / "empty");
    SessionOptions options = sessionIn(dir);
    options.arguments = {"empty"};
    TerminalSession s(options);
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_TRUE(s.showsAt(1, 1, "File Not Found error, please check that the file  ROSTER.  exists")) << s.dump();
    EXPECT_TRUE(s.showsAt(2, 1, "in the current directory.")) << s.dump();
    EXPECT_EQ(s.rowText(3).substr(0, 68), "corvane: no roster (ROSTER.) in empty: file not found (error 53)    ")
        << s.dump();
    EXPECT_TRUE(terminalRestored(s));
}

}  // namespace
}  // namespace corvane::e2e
