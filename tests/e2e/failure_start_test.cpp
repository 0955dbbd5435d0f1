// Starts that end in a failure screen: the roster missing, empty, holding a
// rank without a name, read-only, a folder; and a record beyond a short file.
// Each screen stays readable after the end, the exit status is 1 and one
// line on standard error, written below the screen, names the file, the
// cause and the failure number.

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/screen_picture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

struct FailureStart {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::string firstLine;
    std::string secondLine;
    int colour;
    std::string errorLine;  // "{}" stands for the test's folder
};

void PrintTo(const FailureStart& c, std::ostream* out) { *out << c.name; }

class FailureStarts : public ::testing::TestWithParam<FailureStart> {};

// The text from `row` to the bottom as one line: a line longer than the
// terminal is wide wraps onto the next row. Trailing blanks are dropped.
std::string textFrom(const TerminalSession& s, int row) {
    std::string out;
    for (int r = row; r <= s.rows(); ++r) out += s.rowText(r);
    return out.substr(0, out.find_last_not_of(' ') + 1);
}

TEST_P(FailureStarts, ShowTheFailureScreenAndLeaveItAfterTheEnd) {
    const FailureStart& c = GetParam();
    TempDir dir;
    c.prepare(dir);
    const std::string before = folderState(dir.path());
    TerminalSession s(sessionIn(dir));

    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_TRUE(showsInColour(s, 1, 1, c.firstLine, c.colour)) << s.dump();
    EXPECT_TRUE(showsInColour(s, 2, 1, c.secondLine, c.colour)) << s.dump();
    EXPECT_TRUE(s.rowBlank(1, static_cast<int>(c.firstLine.size()) + 1)) << s.dump();
    EXPECT_TRUE(s.rowBlank(2, static_cast<int>(c.secondLine.size()) + 1)) << s.dump();
    // The failure screen left the cursor at row 3, column 1: the line starts there.
    std::string errorLine = "corvane: " + c.errorLine;
    if (const auto at = errorLine.find("{}"); at != std::string::npos) errorLine.replace(at, 2, dir.path().string());
    EXPECT_EQ(textFrom(s, 3), errorLine) << s.dump();
    const int lineRows = (static_cast<int>(errorLine.size()) + 79) / 80;
    EXPECT_EQ(s.cursor(), (Position{3 + lineRows, 1}));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_EQ(folderState(dir.path()), before) << "nothing is created or changed";
    if (std::string(c.name) == "NoRoster") writePictureIfAsked(s, "screen-failure.svg", 2);
}

const std::string readOnly = "ROSTER.: read-only file (no write permission bits) (error 75)";
const std::string folder = "ROSTER.: a folder, not a file (error 75)";

INSTANTIATE_TEST_SUITE_P(
    E2e, FailureStarts,
    ::testing::Values(
        FailureStart{"NoRoster", [](const TempDir&) {}, fileNotFoundLine, "in the current directory.", colour::yellow,
                     "no roster (ROSTER.) in {}: file not found (error 53)"},
        FailureStart{"EmptyRoster", [](const TempDir& d) { writeFile(d.roster(), {}); }, failureLine(5),
                     "Please correct and rerun.", colour::yellow, "ROSTER.: record shorter than 79 bytes (error 5)"},
        // 78 bytes of record 0: one short of the ejection count.
        FailureStart{"RecordZeroCutShort",
                     [](const TempDir& d) {
                         Bytes b = makeSampleRoster(d.path());
                         b.resize(78);
                         writeFile(d.roster(), b);
                     },
                     failureLine(5), "Please correct and rerun.", colour::yellow,
                     "ROSTER.: record shorter than 79 bytes (error 5)"},
        // The values are drawn in light magenta up to the status; the rank
        // has no name, and the failure screen keeps the colour.
        FailureStart{"RankCodeSeven",
                     [](const TempDir& d) {
                         Bytes b = makeSampleRoster(d.path());
                         b[37] = 7;
                         writeFile(d.roster(), b);
                     },
                     failureLine(4), "Please correct and rerun.", colour::lightMagenta,
                     "ROSTER.: the record's rank code has no name (7 or more) (error 4)"},
        // No write bit: refused even where the user could override it (root).
        FailureStart{"ReadOnlyRoster",
                     [](const TempDir& d) {
                         makeSampleRoster(d.path());
                         chmod(d.roster().c_str(), 0444);
                     },
                     failureLine(75), "Please correct and rerun.", colour::yellow, readOnly},
        FailureStart{"FolderNamedRoster", [](const TempDir& d) { fs::create_directory(d.roster()); },
                     failureLine(75), "Please correct and rerun.", colour::yellow, folder}),
    [](const ::testing::TestParamInfo<FailureStart>& info) { return std::string(info.param.name); });

TEST(FailureAfterStart, RecordSevenOfAShortFileFailsInBrightWhite) {
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    file.resize(736);  // record 7 holds 78 bytes: too few
    writeFile(dir.roster(), file);
    TerminalSession s(sessionIn(dir));
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, decodeRecord(file, 0))));
    ASSERT_TRUE(press(s, "1", "the record question", showsAt(22, 1, recordQuestion)));
    s.send("7\r");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_EQ(textFrom(s, 3), "corvane: ROSTER.: record shorter than 79 bytes (error 5)") << s.dump();
    EXPECT_TRUE(showsInColour(s, 1, 1, failureLine(5), colour::brightWhite)) << s.dump();
    EXPECT_TRUE(showsInColour(s, 2, 1, "Please correct and rerun.", colour::brightWhite)) << s.dump();
    EXPECT_TRUE(s.rowBlank(6)) << "the frame is gone\n" << s.dump();
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

TEST(FailureAfterStart, RecordSevenOfAFileEndingInsideItLoadsAndSavesWithoutGrowing) {
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    file.resize(745);  // 87 bytes of record 7: the died marker is missing
    writeFile(dir.roster(), file);
    TerminalSession s(sessionIn(dir));
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, decodeRecord(file, 0))));
    ASSERT_TRUE(press(s, "1", "the record question", showsAt(22, 1, recordQuestion)));
    s.send("7\r");
    ASSERT_TRUE(s.waitSettled("record 7 shown", allOf({showsAt(6, 12, " 7 "), showsAt(11, 13, "No "),
                                                        awaitingCommand()})));
    ASSERT_TRUE(saveRecord(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    ASSERT_TRUE(exitProgram(s));
}

}  // namespace
}  // namespace corvane::e2e
