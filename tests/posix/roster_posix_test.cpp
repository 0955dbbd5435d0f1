// The roster on a POSIX file system: names whose case and trailing dot
// count, and a roster that is a device.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "posix/posix_file_system.h"
#include "roster/roster_file.h"
#include "roster/roster_name.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::failureOf;
using test::folderEntries;
using test::readWholeFile;
using test::slice;

class RosterOnPosix : public test::InTempFolder {
protected:
    void load() { loadRecord(state_, files_); }
    void save() { saveRecord(state_, files_); }

    ProgramState state_;
    PosixFileSystem files_;
};

TEST_F(RosterOnPosix, NameLookupOrder) {
    struct Case {
        std::vector<std::string> present;
        std::string chosen;  // empty: not found
    };
    const Case table[] = {
        {{"ROSTER.", "ROSTER", "roster."}, "ROSTER."},
        {{"ROSTER", "roster."}, "ROSTER"},
        {{"roster"}, "roster"},
        {{"roster.", "Roster", "rOSTER."}, "Roster"},  // first in byte order
        {{"rosters", "ROSTER.DAT", "xROSTER."}, ""},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.chosen.empty() ? "none" : c.chosen);
        test::writeRostersNamed(c.present);
        state_ = ProgramState{};

        if (c.chosen.empty()) {
            EXPECT_EQ(failureOf([&] { load(); }), failure::fileNotFound);
            EXPECT_EQ(folderEntries().size(), c.present.size());
            continue;
        }
        load();
        EXPECT_EQ(state_.recordBytes, slice(readWholeFile(c.chosen), 0, 94));

        // The save goes to the same file, and to no other.
        std::vector<RecordBytes> before;
        for (const auto& name : c.present) before.push_back(readWholeFile(name));
        state_.record.score = 4242;
        save();
        for (std::size_t i = 0; i < c.present.size(); ++i) {
            const bool isChosen = c.present[i] == c.chosen;
            EXPECT_EQ(readWholeFile(c.present[i]) != before[i], isChosen) << c.present[i];
        }
    }
}

// The folder a failure line names when none was given: the current one,
// however long its path; none once it has been removed.
TEST_F(RosterOnPosix, TheCurrentFolderByItsFullPath) {
    std::filesystem::path deep = folder_;
    for (int i = 0; i < 20; ++i) deep /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::filesystem::current_path(deep);
    EXPECT_EQ(files_.currentFolder(), std::filesystem::current_path().string());
    EXPECT_GT(files_.currentFolder().size(), 1200U);
    std::filesystem::remove(deep);
    EXPECT_EQ(files_.currentFolder(), "");
}

// Only "/" separates: a backslash or a colon is part of a POSIX name.
TEST(PosixPaths, FolderAndNameJoinAsPosixJoinsThem) {
    struct Case {
        const char* folder;
        const char* path;
    };
    const Case table[] = {
        {"", "ROSTER."},           {"game", "game/ROSTER."},      {"game/", "game/ROSTER."},
        {"/", "/ROSTER."},         {"C:", "C:/ROSTER."},          {"back\\", "back\\/ROSTER."},
    };
    for (const Case& c : table) EXPECT_EQ(pathInFolder({c.folder, std::nullopt}, "ROSTER."), c.path) << c.folder;
}

// The length of a device is no file length: the save's check against a
// file cut short applies to regular files only, and a device gets the
// bytes the load read, whatever it then makes of them (/dev/full: a full
// disk).
TEST_F(RosterOnPosix, ARosterThatIsADeviceIsWrittenAsAnyOther) {
    std::filesystem::create_symlink("/dev/full", "ROSTER.");
    load();
    EXPECT_EQ(state_.recordBytes, RecordBytes(94, 0));
    state_.record.score = 4242;
    EXPECT_EQ(failureOf([&] { save(); }), failure::diskFull);
}

}  // namespace
}  // namespace corvane
