#include "roster/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace corvane {

namespace {

// One call's result in the seam's convention: the value, or -errno.
long result(long value) { return value < 0 ? -static_cast<long>(errno) : value; }
int result(int value) { return value < 0 ? -errno : value; }

}  // namespace

int PosixFileSystem::open(const std::string& name, int flags) {
    // Never O_CREAT: the roster belongs to the game and is never made here.
    return result(::open(name.c_str(), flags & ~O_CREAT));
}

long PosixFileSystem::readAt(int fd, void* buffer, std::size_t count, off_t offset) {
    return result(static_cast<long>(::pread(fd, buffer, count, offset)));
}

long PosixFileSystem::writeAt(int fd, const void* buffer, std::size_t count, off_t offset) {
    return result(static_cast<long>(::pwrite(fd, buffer, count, offset)));
}

int PosixFileSystem::sync(int fd) { return result(::fsync(fd)); }

int PosixFileSystem::close(int fd) { return result(::close(fd)); }

int PosixFileSystem::status(int fd, struct stat& st) { return result(::fstat(fd, &st)); }

int PosixFileSystem::listDirectory(const std::string& folder, std::vector<std::string>& names) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) return -errno;
    names.clear();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir.get());
        if (entry == nullptr) return errno == 0 ? 0 : -errno;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
}

FileSystem& hostFileSystem() {
    static PosixFileSystem host;
    return host;
}

}  // namespace corvane
