#include "posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "posix/host_error.h"

namespace corvane {

namespace {

// One call's result in the raw calls' convention: the value, or -errno.
std::int64_t result(std::int64_t value) { return value < 0 ? -static_cast<std::int64_t>(errno) : value; }
int result(int value) { return value < 0 ? -errno : value; }

auto retryInterrupted(auto call) {
    for (int interruptions = 0;; ++interruptions) {
        const auto r = call();
        if (r != -EINTR || interruptions == PosixFileSystem::maxInterruptionsInARow) return r;
    }
}

FileError errorOf(std::int64_t negatedErrno) { return negatedErrno < 0 ? errorForErrno(static_cast<int>(-negatedErrno)) : FileError{}; }

int fdOf(FileHandle file) { return static_cast<int>(file); }

// O_NOCTTY: a roster that turns out to be a terminal must not become ours.
// Never O_CREAT: the roster belongs to the game and is never made here.
constexpr int openFlags = O_RDWR | O_CLOEXEC | O_NOCTTY;

}  // namespace

int PosixCalls::open(const char* path, int flags) { return result(::open(path, flags)); }

std::int64_t PosixCalls::pread(int fd, void* buffer, std::size_t count, std::int64_t offset) {
    return result(static_cast<std::int64_t>(::pread(fd, buffer, count, static_cast<off_t>(offset))));
}

std::int64_t PosixCalls::pwrite(int fd, const void* buffer, std::size_t count, std::int64_t offset) {
    return result(static_cast<std::int64_t>(::pwrite(fd, buffer, count, static_cast<off_t>(offset))));
}

int PosixCalls::fsync(int fd) { return result(::fsync(fd)); }

int PosixCalls::close(int fd) { return result(::close(fd)); }

int PosixCalls::fstat(int fd, struct stat& st) { return result(::fstat(fd, &st)); }

int PosixCalls::stat(const char* path, struct stat& st) { return result(::stat(path, &st)); }

int PosixCalls::listDirectory(const char* folder, std::vector<std::string>& names) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder), ::closedir);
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

FileError PosixFileSystem::open(const std::string& path, FileHandle& file) {
    const int fd = retryInterrupted([&] { return calls_.open(path.c_str(), openFlags); });
    if (fd >= 0) {
        file = static_cast<FileHandle>(fd);
        return {};
    }
    FileError error = errorOf(fd);
    // Refused: the file itself says why, when it can still be looked at.
    if (error.refusal == Refusal::NoPermission) {
        struct stat st {};
        if (retryInterrupted([&] { return calls_.stat(path.c_str(), st); }) == 0) {
            if (S_ISDIR(st.st_mode)) error.refusal = Refusal::Folder;
            else if ((st.st_mode & 0222) == 0) error.refusal = Refusal::NoWriteBits;
        }
    }
    return error;
}

FileError PosixFileSystem::readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset,
                                  std::size_t& done) {
    const std::int64_t n = retryInterrupted([&] { return calls_.pread(fdOf(file), buffer, count, offset); });
    done = n > 0 ? static_cast<std::size_t>(n) : 0;
    return errorOf(n);
}

FileError PosixFileSystem::writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                                   std::size_t& done) {
    const std::int64_t n = retryInterrupted([&] { return calls_.pwrite(fdOf(file), buffer, count, offset); });
    done = n > 0 ? static_cast<std::size_t>(n) : 0;
    return errorOf(n);
}

FileError PosixFileSystem::sync(FileHandle file) {
    return errorOf(retryInterrupted([&] { return calls_.fsync(fdOf(file)); }));
}

FileError PosixFileSystem::close(FileHandle file) {
    const int r = calls_.close(fdOf(file));
    // On Linux an interrupted close has released the descriptor all the
    // same, so it is never retried (a second close could only fail), and a
    // save has synced before it closes, so EINTR loses nothing.
    return r == -EINTR ? FileError{} : errorOf(r);
}

FileError PosixFileSystem::status(FileHandle file, FileStatus& status) {
    struct stat st {};
    if (const int r = retryInterrupted([&] { return calls_.fstat(fdOf(file), st); }); r < 0) return errorOf(r);
    status.kind = S_ISREG(st.st_mode) ? FileKind::Regular : S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
    // Write permission for nobody is a read-only file, even where the open
    // let it through: root may open a mode 0444 file for writing, and the
    // program must not write a file that its owner has marked read-only.
    status.readOnly = (st.st_mode & 0222) == 0 ? Refusal::NoWriteBits : Refusal::None;
    status.size = static_cast<FileOffset>(st.st_size);
    return {};
}

FileError PosixFileSystem::listDirectory(const std::string& folder, std::vector<std::string>& names) {
    const char* path = folder.empty() ? "." : folder.c_str();
    return errorOf(retryInterrupted([&] { return calls_.listDirectory(path, names); }));
}

std::string PosixFileSystem::currentFolder() const {
    std::string here(256, '\0');
    while (::getcwd(here.data(), here.size()) == nullptr) {
        if (errno != ERANGE) return {};
        here.resize(2 * here.size());
    }
    here.resize(std::strlen(here.c_str()));
    return here;
}

}  // namespace corvane
