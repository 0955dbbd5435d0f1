#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "posix/posix_file_system.h"

namespace corvane::fuzz {

// A current directory that holds at most one file, kept in memory, with a
// log of every write and one fault that can be switched on. It answers the
// POSIX calls, so the program's own PosixFileSystem (its errno table, its
// retries) runs on it. It checks as it goes what the program must never do
// to the roster: create, truncate, append to or lengthen it, open it twice,
// write a read-only one, use a closed one, or go on calling while every
// call is interrupted.
class MemoryFileSystem : public PosixCalls {
public:
    enum class Fault : std::uint8_t {
        None,
        ShortReads,   // every read returns at most half of what was asked (at least one byte)
        ShortWrites,  // every write stores at most half
        ReadError,    // the nth read fails with EIO
        WriteFull,    // the nth write fails with ENOSPC
        WriteNothing, // the nth write stores nothing and reports no error
        SyncError,    // the nth sync fails with EIO
        CloseError,   // the nth close fails with EIO (the descriptor is released all the same)
        CloseEintr,   // the nth close is interrupted (released all the same)
        // Another program changes the file just before the nth open: it cuts
        // n x 47 bytes off its end (at most all of them), or adds as many.
        CutBeforeOpen,
        GrownBeforeOpen,
        Interrupted,         // every open, status, read, write and sync is interrupted n times before it goes through
        InterruptedForever,  // from the nth of those calls on, every one is interrupted
    };
    static constexpr int faultKinds = 13;

    // How an existing read-only file answers an open for writing: refused
    // (an ordinary user) or allowed (root, which the program then refuses).
    enum class ReadOnly : std::uint8_t { No, RefusedByOpen, OpenedByRoot };

    struct Write {
        std::int64_t offset;
        std::size_t count;
    };

    // name empty: the directory holds no file at all.
    MemoryFileSystem(std::string name, std::vector<std::uint8_t> content, ReadOnly readOnly = ReadOnly::No,
                     Fault fault = Fault::None, int faultAt = 1);

    int open(const char* path, int flags) override;
    std::int64_t pread(int fd, void* buffer, std::size_t count, std::int64_t offset) override;
    std::int64_t pwrite(int fd, const void* buffer, std::size_t count, std::int64_t offset) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int fstat(int fd, struct stat& result) override;
    int stat(const char* path, struct stat& result) override;
    int listDirectory(const char* folder, std::vector<std::string>& names) override;

    const std::vector<std::uint8_t>& content() const { return content_; }
    // The file as the other program left it, before any write of ours:
    // every byte where content() differs from it lies in a write.
    const std::vector<std::uint8_t>& untouched() const { return untouched_; }
    // Whether a call met the endless interruptions.
    bool interruptedForeverBegan() const { return interruptions_ > 0 && fault_ == Fault::InterruptedForever; }
    const std::vector<Write>& writes() const { return writes_; }
    bool isOpen() const { return open_; }
    int opens() const { return opens_; }

private:
    void checkDescriptor(int fd) const;
    bool hits(Fault kind, int callNumber) const;
    void changedByAnotherProgram();
    bool interrupts();
    void describe(struct stat& result) const;

    std::string name_;
    std::vector<std::uint8_t> content_;
    std::vector<std::uint8_t> untouched_;
    ReadOnly readOnly_;
    Fault fault_;
    int faultAt_;
    bool open_ = false;
    int opens_ = 0;
    int reads_ = 0;
    int writesMade_ = 0;
    int syncs_ = 0;
    int closes_ = 0;
    int interruptibleCalls_ = 0;
    int interruptedInARow_ = 0;
    long interruptions_ = 0;
    std::vector<Write> writes_;
};

}  // namespace corvane::fuzz
