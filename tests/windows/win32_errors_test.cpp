// Win32 error codes through the seam: each failing call is the real call's
// place taken by an error code, and the failure number, with the reason
// for a refused access, comes out of a load or a save.
#include "windows/win32_file_system.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "roster/roster_file.h"
#include "support/failure_of.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using test::failureOf;
using test::patternBytes;
using test::readWholeFile;
using test::writeWholeFile;

// Replaces one kind of Win32 call with an error code and checks what a load or a save makes of it.
// FaultyWin32Calls passes calls on to the real ones until arm() names the kind that fails, and
// Win32FileSystem runs on top of it against a real roster file. The failure number and the refusal
// then come back through loadRecord and saveRecord. The count of open files shows whether the
// roster was closed on the way out. Each row arms its own object, after any load it needs to
// prepare.
enum class Call { Open, Read, Write, Flush, Close, Information };

// The real Win32 calls with one kind failing once armed. A failing close
// still closes, so no handle leaks.
class FaultyWin32Calls : public Win32Calls {
public:
    // The failure stays armed for the life of the object and hits every later call of that kind,
    // so calls that must succeed come first.
    void arm(Call call, std::uint32_t code) {
        failing_ = call;
        code_ = code;
    }

    std::uint32_t createFile(const std::wstring& path, void*& handle) override {
        // The real open is skipped, so the caller gets no handle and the count stays as it was.
        if (failing_ == Call::Open) return code_;
        const std::uint32_t code = Win32Calls::createFile(path, handle);
        if (code == ERROR_SUCCESS) ++openFiles;
        return code;
    }
    std::uint32_t readFile(void* handle, void* buffer, std::uint32_t count, std::int64_t offset,
                           std::uint32_t& done) override {
        // Neither the buffer nor `done` is touched, so both keep what the caller had in them.
        if (failing_ == Call::Read) return code_;
        return Win32Calls::readFile(handle, buffer, count, offset, done);
    }
    std::uint32_t writeFile(void* handle, const void* buffer, std::uint32_t count, std::int64_t offset,
                            std::uint32_t& done) override {
        if (failing_ == Call::Write) return code_;
        return Win32Calls::writeFile(handle, buffer, count, offset, done);
    }
    std::uint32_t flushFileBuffers(void* handle) override {
        if (failing_ == Call::Flush) return code_;
        return Win32Calls::flushFileBuffers(handle);
    }
    std::uint32_t closeHandle(void* handle) override {
        // The count follows the real result, not the reported one; otherwise rows with a failing
        // close would look like a roster left open.
        const std::uint32_t code = Win32Calls::closeHandle(handle);
        if (code == ERROR_SUCCESS) --openFiles;
        return failing_ == Call::Close ? code_ : code;
    }
    std::uint32_t fileInformation(void* handle, Win32FileInformation& information) override {
        if (failing_ == Call::Information) return code_;
        return Win32Calls::fileInformation(handle, information);
    }

    int openFiles = 0;

private:
    // While this is empty it equals no Call, so nothing fails before arm().
    std::optional<Call> failing_;
    std::uint32_t code_ = ERROR_SUCCESS;
};

class Win32Errors : public test::InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        // 752 bytes are 8 records of 94 bytes. The copy is kept to show later that a refused write
        // changed nothing.
        file_ = patternBytes(752);
        writeWholeFile("ROSTER", file_);
    }

    RecordBytes file_;
};

TEST_F(Win32Errors, ErrorCodesBecomeTheirFailureNumbers) {
    struct Case {
        bool save;  // else load
        Call call;
        std::uint32_t code;
        int failure;
        // Rows that leave this out expect None, which also checks that failures other than a
        // refused access bring no reason with them.
        Refusal refusal = Refusal::None;
    };
    const Case table[] = {
        {false, Call::Open, ERROR_FILE_NOT_FOUND, failure::fileNotFound},
        {false, Call::Open, ERROR_INVALID_DRIVE, failure::fileNotFound},
        {false, Call::Open, ERROR_PATH_NOT_FOUND, failure::pathNotFound},
        {false, Call::Open, ERROR_INVALID_NAME, failure::pathNotFound},
        {false, Call::Open, ERROR_BAD_NETPATH, failure::pathNotFound},
        {false, Call::Open, ERROR_ACCESS_DENIED, failure::accessRefused, Refusal::NoPermission},
        {false, Call::Open, ERROR_SHARING_VIOLATION, failure::accessRefused, Refusal::InUse},
        {false, Call::Open, ERROR_WRITE_PROTECT, failure::writeProtected},
        {false, Call::Open, ERROR_NOT_READY, failure::driveNotReady},
        {false, Call::Open, ERROR_NO_MEDIA_IN_DRIVE, failure::driveNotReady},
        {false, Call::Open, ERROR_TOO_MANY_OPEN_FILES, failure::tooManyFiles},
        {false, Call::Open, ERROR_BAD_UNIT, failure::deviceError},
        {false, Call::Open, ERROR_DEV_NOT_EXIST, failure::deviceError},
        {false, Call::Open, 12345, failure::otherError},
        {false, Call::Information, ERROR_INVALID_FUNCTION, failure::otherError},
        {false, Call::Read, ERROR_CRC, failure::mediaError},
        {false, Call::Read, ERROR_SEEK, failure::mediaError},
        {false, Call::Read, ERROR_NOT_DOS_DISK, failure::mediaError},
        {false, Call::Read, ERROR_SECTOR_NOT_FOUND, failure::mediaError},
        {false, Call::Read, ERROR_READ_FAULT, failure::mediaError},
        {false, Call::Read, ERROR_GEN_FAILURE, failure::deviceError},
        {false, Call::Read, ERROR_IO_DEVICE, failure::deviceError},
        {false, Call::Read, ERROR_NOT_ENOUGH_MEMORY, failure::noMemory},
        {false, Call::Read, ERROR_OUTOFMEMORY, failure::noMemory},
        {false, Call::Read, ERROR_LOCK_VIOLATION, failure::accessRefused, Refusal::InUse},
        {false, Call::Read, ERROR_HANDLE_EOF, failure::badValue},  // nothing read: a record too short
        {false, Call::Close, ERROR_INVALID_HANDLE, failure::otherError},
        {true, Call::Write, ERROR_DISK_FULL, failure::diskFull},
        {true, Call::Write, ERROR_HANDLE_DISK_FULL, failure::diskFull},
        {true, Call::Write, 1295, failure::diskFull},  // ERROR_DISK_QUOTA_EXCEEDED
        {true, Call::Write, ERROR_WRITE_FAULT, failure::mediaError},
        {true, Call::Write, ERROR_WRITE_PROTECT, failure::writeProtected},
        {true, Call::Write, ERROR_LOCK_VIOLATION, failure::accessRefused, Refusal::InUse},
        {true, Call::Flush, ERROR_GEN_FAILURE, failure::deviceError},
        {true, Call::Close, ERROR_GEN_FAILURE, failure::deviceError},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << (c.save ? "save, " : "load, ") << "call " << static_cast<int>(c.call)
                                        << " fails with " << c.code);
        FaultyWin32Calls calls;
        Win32FileSystem files(calls);
        ProgramState state;
        state.recordIndex = 2;
        // A save needs a loaded record, and this load has to get through, so it runs before the
        // arming. The new score makes the record differ from the file, so a write that slipped
        // through would show.
        if (c.save) {
            loadRecord(state, files);
            state.record.score = 123456;
        }
        // For a load row this is the record of a fresh state, which a failed load must leave
        // alone.
        const RecordBytes loaded = state.recordBytes;

        calls.arm(c.call, c.code);
        EXPECT_EQ(failureOf([&] { c.save ? saveRecord(state, files) : loadRecord(state, files); }), c.failure);
        EXPECT_EQ(state.refusal, c.refusal);
        EXPECT_EQ(calls.openFiles, 0) << "the roster was left open";
        if (!c.save) {
            EXPECT_EQ(state.recordBytes, loaded) << "a failed load changed the state";
        }
        // Only a failing write is sure to leave the file as it was: with a failing flush or close
        // the real write has already gone through. The file is not written anew for each row, so
        // rows with Call::Write must stand before the saves that fail at Flush or Close.
        if (c.call == Call::Write) {
            EXPECT_EQ(readWholeFile("ROSTER"), file_);
        }
    }
}

// Windows refuses a read-only file as it refuses one the user may not
// write; the attribute says which.
TEST_F(Win32Errors, AccessDeniedToAReadOnlyFileNamesTheAttribute) {
    ASSERT_TRUE(SetFileAttributesW(L"ROSTER", FILE_ATTRIBUTE_READONLY));
    FaultyWin32Calls calls;
    Win32FileSystem files(calls);
    // The code is armed and not left to the system, because an account with enough rights may be
    // able to open the file. The same code gives NoPermission in the table above, so the attribute
    // alone makes the difference here.
    calls.arm(Call::Open, ERROR_ACCESS_DENIED);
    ProgramState state;
    EXPECT_EQ(failureOf([&] { loadRecord(state, files); }), failure::accessRefused);
    EXPECT_EQ(state.refusal, Refusal::ReadOnlyAttribute);
}

}  // namespace
}  // namespace corvane
