// The command line: what each form of arguments asks for, and whole
// sessions on a roster named by a PATH (a folder or a file), with the
// status and the standard-error line each way out leaves.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arguments.h"
#include "app/failure_report.h"
#include "app/program.h"
#include "console/failure.h"
#include "roster/record_codec.h"
#include "support/platform_file_system.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Action = Arguments::Action;
using test::textAt;

Arguments parse(std::vector<const char*> arguments) { return parseArguments(arguments); }

struct ArgumentCase {
    std::vector<const char*> arguments;
    Action action;
    std::string roster;   // Run
    std::string problem;  // Usage
};

TEST(ParseArguments, EachForm) {
    const std::vector<ArgumentCase> cases = {
        {{}, Action::Run, "", ""},
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"-V"}, Action::Version, "", ""},
        {{"pilots"}, Action::Run, "pilots", ""},
        {{"../other/ROSTER."}, Action::Run, "../other/ROSTER.", ""},
        {{"-"}, Action::Run, "-", ""},  // a file named "-", as for most tools
        {{"--", "-x"}, Action::Run, "-x", ""},
        {{"--", "--help"}, Action::Run, "--help", ""},
        {{"a", "--help"}, Action::Help, "", ""},
        {{"-x"}, Action::Usage, "", "unknown option '-x'"},
        {{"--verbose"}, Action::Usage, "", "unknown option '--verbose'"},
        {{"--help=yes"}, Action::Usage, "", "unknown option '--help=yes'"},
        {{"-hV"}, Action::Usage, "", "unknown option '-hV'"},
        {{"-x", "--help"}, Action::Usage, "", "unknown option '-x'"},
        {{"a", "b"}, Action::Usage, "", "more than one PATH"},
        {{"--", "a", "b"}, Action::Usage, "", "more than one PATH"},
        {{""}, Action::Usage, "", "empty PATH"},
    };
    for (const ArgumentCase& c : cases) {
        std::string shown;
        for (const char* a : c.arguments) shown += std::string("'") + a + "' ";
        const Arguments got = parse(c.arguments);
        EXPECT_EQ(got.action, c.action) << shown;
        EXPECT_EQ(got.roster, c.roster) << shown;
        EXPECT_EQ(got.problem, c.problem) << shown;
    }
}

TEST(ArgumentTexts, VersionUsageAndHelp) {
    EXPECT_EQ(versionText(), "corvane 1.1\n");
    EXPECT_EQ(usageProblemText("more than one PATH"),
              "corvane: more than one PATH (usage: corvane [--help | --version | [--] PATH])\n");
    const std::string help = helpText();
    EXPECT_TRUE(help.starts_with("usage: corvane [--help | --version | [--] PATH]\n")) << help;
    for (const char* word : {"--help", "--version", "PATH", "corvane-sample-roster"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // No line wider than a terminal that is 80 columns wide wraps.
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

// Eight records, record 0 named `name`.
RecordBytes rosterNamed(const std::string& name) {
    RecordBytes file = test::patternBytes(752);
    RecordBytes first(file.begin(), file.begin() + 94);
    PilotRecord r;
    r.pilotName = name;
    encodeRecord(r, first);
    std::copy(first.begin(), first.end(), file.begin());
    return file;
}

class CommandLineSession : public test::InTempFolder {
protected:
    ProgramOutcome run(const std::string& path) { return runProgram(host, *files, rosterPlaceFor(path)); }
    bool showsPilot(const std::string& name) const { return textAt(host.lastScreen(), 7, 12, name + " "); }

    test::ScriptedHost host;
    std::unique_ptr<FileSystem> files = test::platformFileSystem();
};

// The folder is searched by the name rule, the current directory's roster
// left alone; a save writes the folder's file.
TEST_F(CommandLineSession, AFolderIsSearchedAndItsRosterEdited) {
    test::writeWholeFile("ROSTER.", rosterNamed("Here"));
    fs::create_directory("other");
    test::writeWholeFile("other/roster", rosterNamed("There"));
    host.type("2Changed<enter>S").type("AY");
    const ProgramOutcome outcome = run("other");
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(showsPilot("Changed"));
    EXPECT_EQ(decodeRecord(test::readWholeFile("other/roster")).pilotName.substr(0, 7), "Changed");
    EXPECT_EQ(test::readWholeFile("ROSTER."), rosterNamed("Here"));
}

TEST_F(CommandLineSession, AFileIsTheRosterWhateverItsName) {
    test::writeWholeFile("ROSTER.", rosterNamed("Here"));
    test::writeWholeFile("-pilots.bin", rosterNamed("Named"));
    host.type("AY");
    EXPECT_EQ(run("-pilots.bin").exitStatus, 0);
    EXPECT_TRUE(showsPilot("Named"));
}

// Each way out: the status, the line for standard error, the screen as the
// failure screen leaves it.
struct WayOut {
    const char* name;
    const char* path;                                    // the PATH given, "" for none
    void (*prepare)();                                   // in the test's folder
    const char* keys;
    bool breakKey;
    int status;
    // "{}" stands for the test's folder, "{/}" for the host's separator,
    // "{read-only}" for the cause that the host's read-only mark gives,
    // "{roster}" for the roster's name as the platform spells it.
    std::string message;
    const char* firstLine;
};

void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }

class WaysOut : public CommandLineSession, public ::testing::WithParamInterface<WayOut> {};

void sampleHere() { test::writeWholeFile("ROSTER.", rosterNamed("Here")); }
void emptyFolder() { fs::create_directory("empty"); }
void readOnlyInFolder() {
    fs::create_directory("ro");
    test::writeWholeFile("ro/ROSTER", test::patternBytes(752));
    fs::permissions("ro/ROSTER", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}
void folderInFolder() {
    fs::create_directory("f");
    fs::create_directory("f/ROSTER");
}
void shortFile() { test::writeWholeFile("short.dat", test::patternBytes(78)); }

TEST_P(WaysOut, StatusAndLine) {
    const WayOut& w = GetParam();
    w.prepare();
    host.type(w.keys);
    if (w.breakKey) host.pressBreak().type("S");
    const ProgramOutcome outcome = run(w.path);
    std::string message = w.message;
    if (const auto at = message.find("{}"); at != std::string::npos) message.replace(at, 2, fs::current_path().string());
    if (const auto at = message.find("{/}"); at != std::string::npos)
        message.replace(at, 3, 1, static_cast<char>(fs::path::preferred_separator));
    if (const auto at = message.find("{read-only}"); at != std::string::npos)
        message.replace(at, 11, failureCause(failure::accessRefused, test::platformReadOnlyMark));
    if (const auto at = message.find("{roster}"); at != std::string::npos)
        message.replace(at, 8, test::platformRosterName);
    EXPECT_EQ(outcome.exitStatus, w.status);
    EXPECT_EQ(outcome.message, message);
    EXPECT_TRUE(host.closed());
    EXPECT_TRUE(textAt(host.lastScreen(), 1, 1, w.firstLine)) << test::rowText(host.lastScreen(), 1);
}

const char* const fileNotFoundLine = "File Not Found error, please check that the file  ROSTER.  exists";

INSTANTIATE_TEST_SUITE_P(
    App, WaysOut,
    ::testing::Values(
        WayOut{"ConfirmedExit", "", sampleHere, "AY", false, 0, "", "                   Corvane Editor version 1.1"},
        WayOut{"BreakKey", "", sampleHere, "", true, 0, "", "                   Corvane Editor version 1.1"},
        WayOut{"NoRosterInAFolder", "empty", emptyFolder, "", false, 1,
               "no roster ({roster}) in empty: file not found (error 53)", fileNotFoundLine},
        // The text on the screen stays the fixed one; the line names the file.
        WayOut{"MissingFile", "gone.dat", [] {}, "", false, 1, "gone.dat: file not found (error 53)", fileNotFoundLine},
        WayOut{"ReadOnlyFoundInAFolder", "ro", readOnlyInFolder, "", false, 1,
               "ro{/}ROSTER: {read-only} (error 75)",
               "Error number  75  occurred in Corvane Editor."},
        WayOut{"FolderFoundInAFolder", "f", folderInFolder, "", false, 1, "f{/}ROSTER: a folder, not a file (error 75)",
               "Error number  75  occurred in Corvane Editor."},
        WayOut{"ShortFile", "short.dat", shortFile, "", false, 1, "short.dat: record shorter than 79 bytes (error 5)",
               "Error number  5  occurred in Corvane Editor."}),
    [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

TEST(FailureReport, EveryNumberTheProgramProducesHasItsOwnCause) {
    const std::vector<int> numbers = {failure::noSuchName,   failure::badValue,       failure::noMemory,
                                      failure::otherError,   failure::fileNotFound,   failure::deviceError,
                                      failure::diskFull,     failure::tooManyFiles,   failure::writeProtected,
                                      failure::driveNotReady, failure::mediaError,    failure::accessRefused,
                                      failure::pathNotFound};
    std::vector<std::string_view> seen;
    for (const int n : numbers) {
        const std::string_view cause = failureCause(n);
        EXPECT_NE(cause, failureCause(200)) << n;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), cause), 0) << n << ": " << cause;
        seen.push_back(cause);
    }
}

// The line after a failure 75 names what refused the roster, where the
// program knows it; the number alone stays the failure screen's.
TEST(FailureReport, ARefusedAccessNamesItsCause) {
    struct Case {
        Refusal refusal;
        std::string_view cause;
    };
    const Case table[] = {
        {Refusal::None, "access refused (a read-only file, no permission, or a folder)"},
        {Refusal::NoPermission, "access refused (no permission to write it)"},
        {Refusal::NoWriteBits, "read-only file (no write permission bits)"},
        {Refusal::ReadOnlyAttribute, "read-only file (the read-only attribute is set)"},
        {Refusal::Folder, "a folder, not a file"},
        {Refusal::InUse, "access refused (in use by another program)"},
    };
    for (const Case& c : table) {
        ProgramState state;
        state.rosterPath = "ROSTER.";
        state.refusal = c.refusal;
        EXPECT_EQ(failureReport(failure::accessRefused, state), "ROSTER.: " + std::string(c.cause) + " (error 75)");
    }
    // A refusal says nothing about any other failure.
    EXPECT_EQ(failureCause(failure::diskFull, Refusal::Folder), failureCause(failure::diskFull));
}

TEST(FailureReport, ControlBytesInAPathAreShownAsQuestionMarks) {
    ProgramState state;
    state.roster.file = "\x1b[2Jevil\n";
    state.rosterPath = *state.roster.file;
    EXPECT_EQ(failureReport(failure::diskFull, state), "?[2Jevil?: disk full (error 61)");
    state.roster = {"dir\x07", std::nullopt};
    EXPECT_EQ(failureReport(failure::fileNotFound, state), "no roster (ROSTER.) in dir?: file not found (error 53)");
}

// No folder given: the current directory as the host names it, or "." where
// the host cannot say which it is.
TEST(FailureReport, NoFolderGivenNamesTheCurrentDirectory) {
    ProgramState state;
    EXPECT_EQ(failureReport(failure::fileNotFound, state, "ROSTER.", "/home/p\x1b/game"),
              "no roster (ROSTER.) in /home/p?/game: file not found (error 53)");
    EXPECT_EQ(failureReport(failure::fileNotFound, state, "ROSTER.", ""), "no roster (ROSTER.) in .: file not found (error 53)");
    EXPECT_EQ(failureReport(failure::diskFull, state, "ROSTER.", "/home/p"), "/home/p: disk full (error 61)");
}

}  // namespace
}  // namespace corvane
