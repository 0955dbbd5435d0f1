// Host errors that a temporary folder cannot produce, through the file
// system seam: each failing POSIX call's place is taken by an errno.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "posix/posix_file_system.h"
#include "roster/roster_file.h"
#include "support/failure_of.h"
#include "support/faulty_file_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::Call;
using test::callName;
using test::FaultyCalls;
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

    // The failure that a save (or else a load) ends in; 0 when it succeeds.
    int failureOfSaveOrLoad(bool save) {
        return failureOf([&] {
            if (save)
                saveRecord(state_, files_);
            else
                loadRecord(state_, files_);
        });
    }

    ProgramState state_;
    FaultyCalls faults_;
    PosixFileSystem files_{faults_};
    RecordBytes file_;
};

TEST_F(RosterFaults, HostErrorsBecomeTheirFailureNumbers) {
    struct Case {
        bool save;  // else load
        Call call;
        std::int64_t result;  // what the failing call returns
        int failure;
    };
    const Case table[] = {
        {false, Call::Read, -EIO, failure::deviceError},
        {false, Call::Close, -EIO, failure::deviceError},
        {false, Call::Open, -EMFILE, failure::tooManyFiles},
        {false, Call::Open, -EROFS, failure::writeProtected},
        {false, Call::Open, -ENOMEDIUM, failure::driveNotReady},
        {false, Call::Open, -EBADF, failure::otherError},
        {false, Call::Status, -EIO, failure::deviceError},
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
        faults_ = FaultyCalls{};
        state_ = ProgramState{};
        state_.recordIndex = 2;
        if (c.save) loadAndEdit();
        const RecordBytes loaded = state_.recordBytes;

        faults_.arm(c.call, c.result);
        const int failure = failureOfSaveOrLoad(c.save);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(faults_.openFiles, 0) << "the roster was left open";
        if (!c.save) {
            EXPECT_EQ(state_.recordBytes, loaded) << "a failed load changed the state";
            continue;
        }
        if (c.call != Call::Write) {
            EXPECT_EQ(faults_.syncs, 1);
        }
    }
}

TEST_F(RosterFaults, SaveSyncsAndClosesBeforeItReturns) {
    loadAndEdit();
    saveRecord(state_, files_);
    EXPECT_EQ(faults_.syncs, 1);
    EXPECT_EQ(faults_.openFiles, 0);
}

TEST_F(RosterFaults, ShortAndInterruptedReadsAndWritesAreCarriedOn) {
    faults_.stutter(5);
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

// A signal that interrupts a call makes it go again, however often; only an
// endless stream of them gives up, with failure 51, instead of spinning.
TEST_F(RosterFaults, InterruptedCallsAreRetriedButNotForever) {
    struct Case {
        bool save;  // else load
        Call call;
        int times;  // EINTRs in a row, or FaultyCalls::always
        int failure;
    };
    const int always = FaultyCalls::always;
    const Case table[] = {
        {false, Call::Open, 1, 0},
        {false, Call::Open, 100, 0},
        {false, Call::Open, always, failure::otherError},
        {false, Call::Status, 1, 0},
        {false, Call::Status, 100, 0},
        {false, Call::Status, always, failure::otherError},
        {false, Call::List, 100, 0},
        {false, Call::List, always, failure::fileNotFound},  // an unreadable folder: not found
        {false, Call::Read, 100, 0},
        {false, Call::Read, always, failure::otherError},
        {true, Call::Open, 100, 0},
        {true, Call::Open, always, failure::otherError},
        {true, Call::Status, always, failure::otherError},
        {true, Call::Write, 100, 0},
        {true, Call::Write, always, failure::otherError},
        {true, Call::Sync, 100, 0},
        {true, Call::Sync, always, failure::otherError},
        // The descriptor is gone after an interrupted close: not retried.
        {true, Call::Close, always, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << (c.save ? "save, " : "load, ") << callName(c.call) << " interrupted "
                                        << (c.times == always ? "always" : std::to_string(c.times)));
        // Only a name that is neither exact one makes the folder be listed.
        const std::string name = c.call == Call::List ? "roster." : "ROSTER.";
        for (const auto& entry : test::folderEntries()) std::filesystem::remove(entry);
        writeWholeFile(name, file_);
        faults_ = FaultyCalls{};
        state_ = ProgramState{};
        state_.recordIndex = 2;
        if (c.save) loadAndEdit();

        faults_.arm(c.call, -EINTR, c.times);
        const int failure = failureOfSaveOrLoad(c.save);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(faults_.openFiles, 0) << "the roster was left open";
        const RecordBytes after = readWholeFile(name);
        if (failure == 0) {
            const RecordBytes record(after.begin() + 188, after.begin() + 282);
            EXPECT_EQ(state_.recordBytes, record);
        } else if (c.call != Call::Sync) {
            EXPECT_EQ(after, file_) << "a save that gave up wrote all the same";
        }
    }
}

// A refused open says why, for the line after the failure screen: the
// errno where it tells, else the file's own mode.
TEST_F(RosterFaults, ARefusedOpenSaysWhy) {
    struct Case {
        int error;
        bool writeBits;  // the roster's own mode grants write access
        Refusal refusal;
    };
    const Case table[] = {
        {EACCES, true, Refusal::NoPermission},
        {EACCES, false, Refusal::NoWriteBits},  // the user's own 0444 file
        {EPERM, true, Refusal::NoPermission},
        {EISDIR, true, Refusal::Folder},
        {ETXTBSY, true, Refusal::InUse},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << "errno " << c.error << (c.writeBits ? "" : ", mode 0444"));
        std::filesystem::permissions("ROSTER.", c.writeBits ? std::filesystem::perms::owner_all
                                                            : std::filesystem::perms::owner_read);
        state_ = ProgramState{};
        faults_.arm(Call::Open, -c.error);
        EXPECT_EQ(failureOf([&] { loadRecord(state_, files_); }), failure::accessRefused);
        EXPECT_EQ(state_.refusal, c.refusal);
    }
}

TEST_F(RosterFaults, ShortFileIsClosedBeforeItFails) {
    writeWholeFile("ROSTER.", patternBytes(250));  // record 2 has 62 bytes
    EXPECT_EQ(failureOf([&] { loadRecord(state_, files_); }), failure::badValue);
    EXPECT_EQ(faults_.openFiles, 0);
}

}  // namespace
}  // namespace corvane
