#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "roster/file_system.h"

namespace corvane {

// The POSIX calls under PosixFileSystem, each returning what the C library
// returns but -errno in place of -1, so that no caller looks at the global
// errno. A test derives from it and puts the errno it wants in a call's
// place (a full disk, a media error, EINTR), so that the errno table is
// tested through the seam.
class PosixCalls {
public:
    virtual ~PosixCalls() = default;

    virtual int open(const char* path, int flags);
    virtual std::int64_t pread(int fd, void* buffer, std::size_t count, std::int64_t offset);
    virtual std::int64_t pwrite(int fd, const void* buffer, std::size_t count, std::int64_t offset);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int fstat(int fd, struct stat& result);
    virtual int stat(const char* path, struct stat& result);
    // opendir and readdir: the names, "." and ".." left out.
    virtual int listDirectory(const char* folder, std::vector<std::string>& names);
};

// The file system seam on POSIX: open(2) with O_RDWR, never O_CREAT;
// pread/pwrite, fsync, fstat, readdir.
class PosixFileSystem final : public FileSystem {
public:
    PosixFileSystem() : calls_(own_) {}
    explicit PosixFileSystem(PosixCalls& calls) : calls_(calls) {}
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;

    FileError open(const std::string& path, FileHandle& file) override;
    FileError readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset, std::size_t& done) override;
    FileError writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                      std::size_t& done) override;
    FileError sync(FileHandle file) override;
    FileError close(FileHandle file) override;
    FileError status(FileHandle file, FileStatus& status) override;
    FileError listDirectory(const std::string& folder, std::vector<std::string>& names) override;
    // getcwd(3).
    std::string currentFolder() const override;

    // A call that a signal interrupted is made again. Signals come singly (a
    // resize, a stop and continue), so more interruptions of one call in a
    // row than this are a storm that would keep the program spinning
    // instead of waiting: the call then gives up with its EINTR, failure 51.
    static constexpr int maxInterruptionsInARow = 2000;

private:
    PosixCalls own_;
    PosixCalls& calls_;
};

}  // namespace corvane
