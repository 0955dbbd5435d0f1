#include "roster/roster_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "roster/record_codec.h"
#include "support/failure_of.h"
#include "support/platform_file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::folderEntries;
using test::InTempFolder;
using test::patternBytes;
using test::readWholeFile;
using test::slice;
using test::writeWholeFile;

using test::failureOf;

// Every field changed, the died flag flipped, a shorter name.
void editEveryField(PilotRecord& r) {
    r.pilotName = "Dana Whitcombe";
    r.rank = static_cast<std::int16_t>((r.rank + 1) % 7);
    r.status = static_cast<std::int16_t>((r.status + 1) % 5);
    r.score = 9999999;
    r.died = r.died ? 0 : 1;
    r.ejections = static_cast<std::int16_t>((r.ejections + 1) % 100);
    for (auto& m : r.medalCounts) m = static_cast<std::int16_t>((m + 3) % 100);
    for (int i = 1; i <= 3; ++i) r.campaignCounts[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
}

class RosterFile : public InTempFolder {
protected:
    void load() { loadRecord(state_, *files_); }
    void save() { saveRecord(state_, *files_); }

    ProgramState state_;
    std::unique_ptr<FileSystem> files_ = test::platformFileSystem();
};

TEST_F(RosterFile, LoadReadsTheRecordOrFailsWithFiveForFewerThan79Bytes) {
    struct Case {
        std::size_t fileSize;
        int index;
        std::size_t bytesRead;  // 0: failure 5
    };
    const Case table[] = {
        {0, 0, 0},     {78, 0, 0},    {79, 0, 79},    {752, 0, 94},
        {736, 7, 0},   {745, 7, 87},  {752, 7, 94},   {1000, 7, 94},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.fileSize << " bytes, record " << c.index);
        const RecordBytes file = patternBytes(c.fileSize);
        writeWholeFile("ROSTER.", file);
        state_ = ProgramState{};
        state_.recordIndex = c.index;

        const int failure = failureOf([&] { load(); });
        EXPECT_EQ(readWholeFile("ROSTER."), file);
        if (c.bytesRead == 0) {
            EXPECT_EQ(failure, failure::badValue);
            continue;
        }
        ASSERT_EQ(failure, 0);
        const RecordBytes expected = slice(file, 94u * static_cast<std::size_t>(c.index), c.bytesRead);
        EXPECT_EQ(state_.recordBytes, expected);
        EXPECT_EQ(state_.record, decodeRecord(expected));
    }
}

TEST_F(RosterFile, LoadDropsUnsavedEdits) {
    writeWholeFile("ROSTER.", patternBytes(752));
    load();
    const PilotRecord loaded = state_.record;
    editEveryField(state_.record);
    load();
    EXPECT_EQ(state_.record, loaded);
}

TEST_F(RosterFile, SaveWritesOnlyItsRecordAndKeepsTheFileSize) {
    struct Case {
        std::size_t fileSize;
        int index;
    };
    const Case table[] = {{752, 0}, {752, 7}, {1000, 7}, {745, 7}, {752, 3}};
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.fileSize << " bytes, record " << c.index);
        const RecordBytes file = patternBytes(c.fileSize, static_cast<unsigned>(c.index));
        writeWholeFile("ROSTER.", file);
        state_ = ProgramState{};
        state_.recordIndex = c.index;
        load();
        const RecordBytes loadedBytes = state_.recordBytes;
        editEveryField(state_.record);
        const PilotRecord edited = state_.record;

        save();

        const RecordBytes saved = readWholeFile("ROSTER.");
        ASSERT_EQ(saved.size(), file.size());
        const std::size_t begin = 94u * static_cast<std::size_t>(c.index);
        const std::size_t length = loadedBytes.size();
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (i < begin || i >= begin + length) {
                ASSERT_EQ(saved[i], file[i]) << "offset " << i << " outside the record";
            }
        }
        // Inside: the edit is there, and encoding the edit into the loaded
        // bytes is all that changed (the codec tests pin which positions).
        RecordBytes expected = loadedBytes;
        encodeRecord(edited, expected);
        EXPECT_EQ(slice(saved, begin, length), expected);
        EXPECT_EQ(state_.recordBytes, expected);

        // A second save with no edit between writes the same bytes again.
        load();
        save();
        EXPECT_EQ(readWholeFile("ROSTER."), saved);
    }
}

// Another program cuts the file short or lengthens it between the load and
// the save. A record that no longer lies wholly inside the file is not
// written (that would lengthen the file again): failure 5, and the file
// stays as the other program left it. Otherwise the save writes as ever.
TEST_F(RosterFile, SaveWritesNothingWhenTheFileNoLongerHoldsTheRecord) {
    struct Case {
        std::size_t fileSize;
        int index;
        std::size_t sizeAtSave;
        bool saved;
    };
    const Case table[] = {
        // record 3 lies at offsets 282-375
        {752, 3, 0, false},
        {752, 3, 100, false},
        {752, 3, 282, false},  // the cut at the record's first byte
        {752, 3, 300, false},
        {752, 3, 375, false},  // one byte of the record gone
        {752, 3, 376, true},   // the cut just after the record
        {752, 3, 500, true},
        {752, 3, 1000, true},  // grown
        // record 7 of 87 bytes, offsets 658-744
        {745, 7, 744, false},
        {745, 7, 745, true},
        {745, 7, 800, true},   // grown: the 87 bytes are written, no more
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.fileSize << " bytes, record " << c.index << ", " << c.sizeAtSave
                                        << " bytes at the save");
        writeWholeFile("ROSTER.", patternBytes(c.fileSize));
        state_ = ProgramState{};
        state_.recordIndex = c.index;
        load();
        const RecordBytes loadedBytes = state_.recordBytes;
        editEveryField(state_.record);
        std::filesystem::resize_file("ROSTER.", c.sizeAtSave);
        const RecordBytes before = readWholeFile("ROSTER.");

        const int failure = failureOf([&] { save(); });

        const RecordBytes after = readWholeFile("ROSTER.");
        EXPECT_EQ(after.size(), c.sizeAtSave) << "the save changed the file's length";
        if (!c.saved) {
            EXPECT_EQ(failure, failure::badValue);
            EXPECT_EQ(after, before) << "bytes were written";
            continue;
        }
        EXPECT_EQ(failure, 0);
        if (failure != 0 || after.size() != before.size()) continue;
        const std::size_t begin = 94u * static_cast<std::size_t>(c.index);
        RecordBytes expected = loadedBytes;
        encodeRecord(state_.record, expected);
        EXPECT_EQ(slice(after, begin, loadedBytes.size()), expected);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i < begin || i >= begin + loadedBytes.size()) {
                ASSERT_EQ(after[i], before[i]) << "offset " << i << " outside the record";
            }
        }
    }
}

TEST_F(RosterFile, MissingFileIsFiftyThreeAndNothingIsCreated) {
    EXPECT_EQ(failureOf([&] { load(); }), failure::fileNotFound);
    state_.recordBytes = patternBytes(94);
    EXPECT_EQ(failureOf([&] { save(); }), failure::fileNotFound);
    EXPECT_TRUE(folderEntries().empty());
}

TEST_F(RosterFile, ReadOnlyRosterIsRefusedForLoadAndSave) {
    // Running as root opens a mode 0444 file for writing all the same; the
    // roster must still count as read-only.
    const RecordBytes file = patternBytes(752);
    writeWholeFile("ROSTER.", file);
    load();
    editEveryField(state_.record);
    std::filesystem::permissions("ROSTER.", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);

    EXPECT_EQ(failureOf([&] { load(); }), failure::accessRefused);
    EXPECT_EQ(failureOf([&] { save(); }), failure::accessRefused);
    EXPECT_EQ(state_.refusal, test::platformReadOnlyMark);
    EXPECT_EQ(readWholeFile("ROSTER."), file);
}

TEST_F(RosterFile, DirectoryOfThatNameIsRefused) {
    std::filesystem::create_directory("ROSTER.");
    EXPECT_EQ(failureOf([&] { load(); }), failure::accessRefused);
    EXPECT_EQ(state_.refusal, Refusal::Folder);
}

}  // namespace
}  // namespace corvane
