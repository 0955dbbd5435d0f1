// Host errors that a temporary folder cannot produce, through the file
// system seam: each failing call is the real call's place taken by an errno.
#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "roster/file_system.h"
#include "roster/roster_file.h"
#include "support/failure_of.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::Call;
using test::callName;
using test::FaultyFileSystem;
using test::InTempFolder;
using test::patternBytes;
using test::readWholeFile;
using test::writeWholeFile;

using test::failureOf;

class RosterFaults : public InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        file_ = patternBytes(752);
        writeWholeFile("ROSTER.", file_);
        state_.recordIndex = 2;
    }

    // Loads with the healthy host, then edits, so a save has news to write.
    void loadAndEdit() {
        loadRecord(state_, files_);
        state_.record.score = 123456;
        state_.record.pilotName = "Ilse Marrowby";
    }

    ProgramState state_;
    FaultyFileSystem files_;
    RecordBytes file_;
};

TEST_F(RosterFaults, HostErrorsBecomeTheirFailureNumbers) {
    struct Case {
        bool save;  // else load
        Call call;
        long result;  // what the failing call returns
        int failure;
    };
    const Case table[] = {
        {false, Call::Read, -EIO, failure::deviceError},
        {false, Call::Close, -EIO, failure::deviceError},
        {false, Call::Open, -EMFILE, failure::tooManyFiles},
        {false, Call::Open, -EROFS, failure::writeProtected},
        {false, Call::Open, -ENOMEDIUM, failure::driveNotReady},
        {false, Call::Open, -EBADF, failure::otherError},
        {true, Call::Write, -ENOSPC, failure::diskFull},
        {true, Call::Write, -EDQUOT, failure::diskFull},
        {true, Call::Write, 0, failure::diskFull},  // stored nothing, said nothing
        {true, Call::Write, -EIO, failure::deviceError},
        {true, Call::Sync, -EIO, failure::deviceError},
        {true, Call::Sync, -ENOSPC, failure::diskFull},
        {true, Call::Close, -EIO, failure::deviceError},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << (c.save ? "save, " : "load, ") << callName(c.call) << " returns " << c.result);
        files_ = FaultyFileSystem{};
        state_ = ProgramState{};
        state_.recordIndex = 2;
        if (c.save) loadAndEdit();
        const RecordBytes loaded = state_.recordBytes;

        files_.arm(c.call, c.result);
        const int failure = failureOf([&] {
            if (c.save)
                saveRecord(state_, files_);
            else
                loadRecord(state_, files_);
        });
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(files_.openFiles, 0) << "the roster was left open";
        if (!c.save) {
            EXPECT_EQ(state_.recordBytes, loaded) << "a failed load changed the state";
            continue;
        }
        if (c.call != Call::Write) {
            EXPECT_EQ(files_.syncs, 1);
        }
    }
}

TEST_F(RosterFaults, SaveSyncsAndClosesBeforeItReturns) {
    loadAndEdit();
    saveRecord(state_, files_);
    EXPECT_EQ(files_.syncs, 1);
    EXPECT_EQ(files_.openFiles, 0);
}

TEST_F(RosterFaults, ShortAndInterruptedReadsAndWritesAreCarriedOn) {
    files_.stutter(5);
    loadRecord(state_, files_);
    ASSERT_EQ(state_.recordBytes.size(), 94u);
    EXPECT_EQ(state_.recordBytes, RecordBytes(file_.begin() + 188, file_.begin() + 282));

    state_.record.pilotName = std::string(35, 'Q');
    saveRecord(state_, files_);
    const RecordBytes saved = readWholeFile("ROSTER.");
    ASSERT_EQ(saved.size(), file_.size());
    EXPECT_EQ(RecordBytes(saved.begin() + 188, saved.begin() + 282), state_.recordBytes);
    EXPECT_EQ(std::string(saved.begin() + 189, saved.begin() + 224), std::string(35, 'Q'));
}

TEST_F(RosterFaults, ShortFileIsClosedBeforeItFails) {
    writeWholeFile("ROSTER.", patternBytes(250));  // record 2 has 62 bytes
    EXPECT_EQ(failureOf([&] { loadRecord(state_, files_); }), failure::badValue);
    EXPECT_EQ(files_.openFiles, 0);
}

}  // namespace
}  // namespace corvane
