#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace corvane {

// The host calls that the roster file needs, and nothing more. Every call
// returns what the POSIX call returns on success and the negated errno on
// failure (-EIO, -ENOSPC), so no caller looks at the global errno.
//
// It is a seam: the program uses PosixFileSystem; a test derives from it and
// makes one call fail with the errno it wants, for the disk-full and media
// errors that a temporary folder cannot produce.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // A file descriptor >= 0.
    virtual int open(const std::string& name, int flags) = 0;
    // Bytes read at `offset` (0 at the end of the file); the file position is not used.
    virtual long readAt(int fd, void* buffer, std::size_t count, off_t offset) = 0;
    // Bytes written at `offset`.
    virtual long writeAt(int fd, const void* buffer, std::size_t count, off_t offset) = 0;
    // 0 once what was written is on the device.
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int status(int fd, struct stat& result) = 0;
    // The names in `folder` (the current directory when empty), "." and ".." left out.
    virtual int listDirectory(const std::string& folder, std::vector<std::string>& names) = 0;
};

class PosixFileSystem : public FileSystem {
public:
    int open(const std::string& name, int flags) override;
    long readAt(int fd, void* buffer, std::size_t count, off_t offset) override;
    long writeAt(int fd, const void* buffer, std::size_t count, off_t offset) override;
    int sync(int fd) override;
    int close(int fd) override;
    int status(int fd, struct stat& result) override;
    int listDirectory(const std::string& folder, std::vector<std::string>& names) override;
};

// The one host file system the program uses.
FileSystem& hostFileSystem();

}  // namespace corvane
