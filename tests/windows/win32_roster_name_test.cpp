// The roster's name on Windows: the DOS name ROSTER. is the file ROSTER,
// found whatever its case; a file named outright is taken whatever its
// name; folders are joined to names as Windows joins paths.
#include "roster/roster_name.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/arguments.h"
#include "console/failure.h"
#include "roster/path_text.h"
#include "roster/roster_file.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"
#include "windows/win32_file_system.h"

namespace corvane {
namespace {

using test::failureOf;
using test::folderEntries;
using test::patternBytes;
using test::readWholeFile;
using test::slice;
using test::writeWholeFile;

// Loads and saves rosters under various names and folders and checks which file was opened and
// which path was recorded. rosterPlaceFor turns an argument into a folder or a file, that place
// goes into the state, and loadRecord leaves the path and the record's bytes there for the tests
// to compare. The state carries over between loads, so it is reset before a new case.
class Win32RosterName : public test::InTempFolder {
protected:
    ProgramState state_;
    Win32FileSystem files_;
};

TEST_F(Win32RosterName, RosterInAnyCaseAndNothingElse) {
    struct Case {
        std::vector<std::string> present;
        std::string chosen;  // empty: not found
    };
    const Case table[] = {
        {{"ROSTER"}, "ROSTER"},
        {{"roster"}, "roster"},
        {{"Roster", "ROSTER.BAK"}, "Roster"},
        {{"rosters", "ROSTER.DAT", "xROSTER", "ROSTER-"}, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.chosen.empty() ? "none" : c.chosen);
        test::writeRostersNamed(c.present);
        state_ = ProgramState{};

        if (c.chosen.empty()) {
            EXPECT_EQ(failureOf([&] { loadRecord(state_, files_); }), failure::fileNotFound);
            // The count shows that the failed load created no ROSTER of its own; it holds only if
            // the files of the row before are gone.
            EXPECT_EQ(folderEntries().size(), c.present.size());
            continue;
        }
        loadRecord(state_, files_);
        const RecordBytes chosen = readWholeFile(c.chosen);
        EXPECT_EQ(state_.recordBytes, slice(chosen, 0, 94));
        // Opened, and so named in a failure line, as Windows calls it.
        EXPECT_EQ(state_.rosterPath, "ROSTER");

        state_.record.score = 4242;
        saveRecord(state_, files_);
        // The change must land in the file that was found, under the name it already has.
        EXPECT_NE(readWholeFile(c.chosen), chosen);
    }
}

TEST_F(Win32RosterName, AFolderOfAnyNameIsSearchedAndAFileNamedOutrightTaken) {
    const std::string folder = "Spiele \xC3\xA4";  // Spiele ä
    // The three rosters are filled from different seeds, 1, 2 and 3, so the loaded bytes tell
    // which one was opened. The one in the current folder is a decoy that neither load may pick.
    const RecordBytes inFolder = patternBytes(752, 1);
    const RecordBytes named = patternBytes(752, 3);
    std::filesystem::create_directory(pathOf(folder));
    std::ofstream(pathOf(folder + "\\roster"), std::ios::binary)
        .write(reinterpret_cast<const char*>(inFolder.data()), static_cast<std::streamsize>(inFolder.size()));
    writeWholeFile("ROSTER", patternBytes(752, 2));
    writeWholeFile("pilots.bin", named);

    state_.roster = rosterPlaceFor(folder);
    ASSERT_EQ(state_.roster.folder, folder);
    loadRecord(state_, files_);
    EXPECT_EQ(state_.recordBytes, slice(inFolder, 0, 94));
    EXPECT_EQ(state_.rosterPath, folder + "\\ROSTER");

    state_ = ProgramState{};
    state_.roster = rosterPlaceFor("pilots.bin");
    loadRecord(state_, files_);
    EXPECT_EQ(state_.rosterPath, "pilots.bin");
    EXPECT_EQ(state_.recordBytes, slice(named, 0, 94));
}

// A backslash is added only after a plain folder name. An empty folder, a trailing separator of
// either kind and a bare drive get none; "C:" with one would become C:\ROSTER, in the root of the
// drive.
TEST(Win32Paths, FolderAndNameJoinAsWindowsJoinsThem) {
    struct Case {
        const char* folder;
        const char* path;
    };
    const Case table[] = {
        {"", "ROSTER"},
        {"game", "game\\ROSTER"},
        {"C:\\game\\", "C:\\game\\ROSTER"},
        {"C:/game/", "C:/game/ROSTER"},
        {"C:", "C:ROSTER"},  // the current directory of drive C
    };
    for (const Case& c : table) EXPECT_EQ(pathInFolder({c.folder, std::nullopt}, "ROSTER"), c.path) << c.folder;
}

// The separator stays in the folder's text. The last path names a file that does not exist, and is
// still taken as a file.
TEST_F(Win32RosterName, APathEndingInASeparatorIsAFolder) {
    std::filesystem::create_directory("game");
    EXPECT_EQ(rosterPlaceFor("game\\").folder, "game\\");
    EXPECT_EQ(rosterPlaceFor("game/").folder, "game/");
    EXPECT_EQ(rosterPlaceFor("game\\ROSTER").file, std::optional<std::string>("game\\ROSTER"));
}

}  // namespace
}  // namespace corvane
