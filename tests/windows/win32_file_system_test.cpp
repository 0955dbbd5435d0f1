// The Win32 file layer under the roster, against real files in a temporary
// folder: a roster that the game holds open, one it holds unshared, the
// read-only attribute, a folder of that name, missing files and folders,
// and the folder listing.
#include "windows/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "roster/path_text.h"
#include "roster/record_codec.h"
#include "roster/roster_file.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::failureOf;
using test::folderEntries;
using test::patternBytes;
using test::readWholeFile;
using test::slice;
using test::writeWholeFile;

// Another program with the roster open for reading and writing, sharing it
// as `share` says, as the game may hold it while the editor runs.
class HeldOpen {
public:
    HeldOpen(const wchar_t* name, DWORD share)
        : handle_(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

    // The whole file as this program sees it through its own handle.
    RecordBytes contents() const {
        RecordBytes bytes(4096);
        OVERLAPPED at{};
        DWORD n = 0;
        if (!ReadFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &n, &at)) n = 0;
        bytes.resize(n);
        return bytes;
    }

private:
    HANDLE handle_;
};

class Win32Files : public test::InTempFolder {
protected:
    int load() { return failureOf([&] { loadRecord(state_, files_); }); }
    int save() { return failureOf([&] { saveRecord(state_, files_); }); }

    ProgramState state_;
    Win32FileSystem files_;
};

TEST_F(Win32Files, ARosterTheGameHoldsOpenIsLoadedAndSavedInPlace) {
    const RecordBytes file = patternBytes(752);
    writeWholeFile("ROSTER", file);
    const HeldOpen game(L"ROSTER", FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(game.held());

    state_.recordIndex = 2;
    ASSERT_EQ(load(), 0);
    EXPECT_EQ(state_.recordBytes, slice(file, 188, 94));
    const RecordBytes loaded = state_.recordBytes;
    state_.record.pilotName = "Ilse Marrowby";
    state_.record.score = 123456;
    ASSERT_EQ(save(), 0);

    // Byte by byte, as the game reads it: the record's written positions
    // changed as the codec puts them, every other byte as it was.
    RecordBytes expected = file;
    RecordBytes record = loaded;
    encodeRecord(state_.record, record);
    std::copy(record.begin(), record.end(), expected.begin() + 188);
    EXPECT_EQ(game.contents(), expected);
    EXPECT_NE(record, loaded);
}

TEST_F(Win32Files, ARosterHeldWithoutSharingIsRefusedAsInUse) {
    const RecordBytes file = patternBytes(752);
    writeWholeFile("ROSTER", file);
    {
        const HeldOpen game(L"ROSTER", FILE_SHARE_READ);
        ASSERT_TRUE(game.held());
        EXPECT_EQ(load(), failure::accessRefused);
        EXPECT_EQ(state_.refusal, Refusal::InUse);
    }
    EXPECT_EQ(readWholeFile("ROSTER"), file);
}

// Windows refuses to open such a file for writing; wine running as root
// opens it, and the attribute still refuses it.
TEST_F(Win32Files, TheReadOnlyAttributeIsRefusedForLoadAndSave) {
    const RecordBytes file = patternBytes(752);
    writeWholeFile("ROSTER", file);
    ASSERT_EQ(load(), 0);
    state_.record.score = 4242;
    ASSERT_TRUE(SetFileAttributesW(L"ROSTER", FILE_ATTRIBUTE_READONLY));

    EXPECT_EQ(save(), failure::accessRefused);
    EXPECT_EQ(state_.refusal, Refusal::ReadOnlyAttribute);
    EXPECT_EQ(load(), failure::accessRefused);
    SetFileAttributesW(L"ROSTER", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readWholeFile("ROSTER"), file);
}

TEST_F(Win32Files, AFolderNamedRosterIsRefusedAsAFolder) {
    std::filesystem::create_directory("ROSTER");
    EXPECT_EQ(load(), failure::accessRefused);
    EXPECT_EQ(state_.refusal, Refusal::Folder);
}

TEST_F(Win32Files, MissingFilesAreFiftyThreeAndMissingFoldersSeventySix) {
    struct Case {
        RosterPlace place;
        int failure;
    };
    const Case table[] = {
        {{}, failure::fileNotFound},
        {{"", "gone.dat"}, failure::fileNotFound},
        {{"nowhere", std::nullopt}, failure::pathNotFound},
        {{"", "nowhere\\ROSTER"}, failure::pathNotFound},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.place.file ? *c.place.file : c.place.folder);
        state_ = ProgramState{};
        state_.roster = c.place;
        EXPECT_EQ(load(), c.failure);
        state_.recordBytes = patternBytes(94);
        EXPECT_EQ(save(), c.failure);
        EXPECT_TRUE(folderEntries().empty()) << "nothing is created";
    }
}

TEST_F(Win32Files, TheListingNamesEveryEntryInUtf8) {
    const std::string accented = "Pilot\xC3\xA9s";  // Pilotés
    writeWholeFile("b", {});
    std::ofstream(pathOf(accented)).put('x');
    std::filesystem::create_directory("sub");

    std::vector<std::string> names;
    ASSERT_FALSE(files_.listDirectory("", names));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{accented, "b", "sub"}));
    ASSERT_FALSE(files_.listDirectory("sub", names));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(files_.listDirectory("missing", names).failure, failure::pathNotFound);
}

}  // namespace
}  // namespace corvane
