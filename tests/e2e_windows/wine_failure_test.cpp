// Starts of corvane.exe under wine that end in a failure screen: the roster
// missing, empty, holding a rank without a name, read-only, a folder; and a
// record beyond a short file. The screen stays in the console after the end
// in the colour in force when the failure came, the exit status is 1, and
// the line on standard error below it names the file, the cause and the
// failure number.

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_windows/wine_fixture.h"

namespace corvane::wine {
namespace {

namespace fs = std::filesystem;
using e2e::NotationRow;

using e2e::failureLine;
using e2e::folderState;

const std::string pleaseCorrect = "Please correct and rerun.";

// The failure screen: its two lines in `colour`, then the line on standard
// error in the console's own colour, wrapped at 80 columns, the cursor at
// the start of the row after it.
std::string failureScreen(const std::string& first, const std::string& second, char colour, const std::string& line) {
    std::vector<std::string> rows = {NotationRow().at(1, colour, first).text(),
                                     NotationRow().at(1, colour, second).text()};
    for (std::size_t at = 0; at < line.size(); at += 80) {
        rows.push_back(NotationRow().at(1, ' ', line.substr(at, 80)).text());
    }
    return e2e::screenText(rows, "cursor " + std::to_string(rows.size() + 1) + ",1 shown");
}

struct FailureStart {
    const char* name;
    std::function<void(const TempDir&)> prepare;
    std::string first;
    std::string second;
    char colour;
    std::string line;  // after "corvane: "; "{}" stands for the test's folder as Windows names it
};

void PrintTo(const FailureStart& c, std::ostream* out) { *out << c.name; }

class FailureStarts : public WineTest, public ::testing::WithParamInterface<FailureStart> {};

TEST_P(FailureStarts, ShowTheFailureScreenAndLeaveItAfterTheEnd) {
    const FailureStart& c = GetParam();
    TempDir dir;
    c.prepare(dir);
    const std::string before = folderState(dir.path());
    WineSession s(optionsIn(dir));
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    std::string line = "corvane: " + c.line;
    if (const auto at = line.find("{}"); at != std::string::npos) line.replace(at, 2, windowsPath(dir.path()));
    EXPECT_TRUE(test::screenIs(s.screen(), failureScreen(c.first, c.second, c.colour, line), test::programColours));
    EXPECT_EQ(s.state().inputMode, s.inputModeBefore());
    EXPECT_EQ(folderState(dir.path()), before) << "nothing is created or changed";
}

INSTANTIATE_TEST_SUITE_P(
    Wine, FailureStarts,
    ::testing::Values(
        FailureStart{"NoRoster", [](const TempDir&) {}, e2e::fileNotFoundLine, "in the current directory.", 'y',
                     "no roster (ROSTER) in {}: file not found (error 53)"},
        FailureStart{"EmptyRoster", [](const TempDir& d) { e2e::writeFile(rosterIn(d), {}); }, failureLine(5),
                     pleaseCorrect, 'y', "ROSTER: record shorter than 79 bytes (error 5)"},
        // The values are drawn in light magenta up to the status; the rank
        // has no name, and the failure screen keeps the colour.
        FailureStart{"RankCodeSeven",
                     [](const TempDir& d) {
                         Bytes b = makeSampleRoster(d);
                         b[37] = 7;
                         e2e::writeFile(rosterIn(d), b);
                     },
                     failureLine(4), pleaseCorrect, 'm',
                     "ROSTER: the record's rank code has no name (7 or more) (error 4)"},
        // Wine shows a file without write permission as read-only.
        FailureStart{"ReadOnlyRoster",
                     [](const TempDir& d) {
                         makeSampleRoster(d);
                         chmod(rosterIn(d).c_str(), 0444);
                     },
                     failureLine(75), pleaseCorrect, 'y',
                     "ROSTER: read-only file (the read-only attribute is set) (error 75)"},
        FailureStart{"FolderNamedRoster", [](const TempDir& d) { fs::create_directory(rosterIn(d)); }, failureLine(75),
                     pleaseCorrect, 'y', "ROSTER: a folder, not a file (error 75)"}),
    [](const ::testing::TestParamInfo<FailureStart>& info) { return std::string(info.param.name); });

TEST_F(WineTest, RecordSevenOfAShortFileFailsInBrightWhite) {
    TempDir dir;
    Bytes file = makeSampleRoster(dir);
    file.resize(736);  // record 7 holds 78 bytes: too few
    e2e::writeFile(rosterIn(dir), file);
    WineSession s(optionsIn(dir));
    ASSERT_TRUE(s.waitForScreen("record 0", e2e::awaitingCommandScreen(0, e2e::decodeRecord(file, 0))));
    ASSERT_TRUE(s.press("1", "the record question", showsAt(22, 1, e2e::recordQuestion)));
    s.send("7\r");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    const std::string line = "corvane: ROSTER: record shorter than 79 bytes (error 5)";
    EXPECT_TRUE(
        test::screenIs(s.screen(), failureScreen(failureLine(5), pleaseCorrect, 'w', line), test::programColours));
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(rosterIn(dir))));
}

}  // namespace
}  // namespace corvane::wine
