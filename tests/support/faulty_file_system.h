#pragma once

#include <cerrno>
#include <cstddef>
#include <string>

#include "roster/file_system.h"

namespace corvane::test {

// Host errors that a temporary folder cannot produce, through the file
// system seam: the failing call's place is taken by an errno.
enum class Call { Open, Status, List, Read, Write, Sync, Close };

inline const char* callName(Call call) {
    switch (call) {
    case Call::Open: return "open";
    case Call::Status: return "status";
    case Call::List: return "list";
    case Call::Read: return "read";
    case Call::Write: return "write";
    case Call::Sync: return "sync";
    case Call::Close: return "close";
    }
    return "?";
}

// The host's file system with one kind of call failing once armed: every
// such call, or only the next `times` of them. A failing close still closes,
// as close(2) does, so no descriptor leaks.
class FaultyFileSystem : public PosixFileSystem {
public:
    static constexpr int always = -1;

    void arm(Call call, long result, int times = always) {
        failing_ = call;
        result_ = result;
        remaining_ = times;
        armed_ = true;
    }
    // Reads and writes move at most `bytes` per call, each after one EINTR.
    void stutter(std::size_t bytes) { stutter_ = bytes; }

    int open(const std::string& name, int flags) override {
        if (fails(Call::Open)) return static_cast<int>(result_);
        const int fd = PosixFileSystem::open(name, flags);
        if (fd >= 0) ++openFiles;
        return fd;
    }
    int status(int fd, struct stat& result) override {
        if (fails(Call::Status)) return static_cast<int>(result_);
        return PosixFileSystem::status(fd, result);
    }
    int listDirectory(const std::string& folder, std::vector<std::string>& names) override {
        if (fails(Call::List)) return static_cast<int>(result_);
        return PosixFileSystem::listDirectory(folder, names);
    }
    long readAt(int fd, void* buffer, std::size_t count, off_t offset) override {
        if (fails(Call::Read)) return result_;
        if (stutter_ > 0 && (interrupt_ = !interrupt_)) return -EINTR;
        return PosixFileSystem::readAt(fd, buffer, limit(count), offset);
    }
    long writeAt(int fd, const void* buffer, std::size_t count, off_t offset) override {
        if (fails(Call::Write)) return result_;
        if (stutter_ > 0 && (interrupt_ = !interrupt_)) return -EINTR;
        return PosixFileSystem::writeAt(fd, buffer, limit(count), offset);
    }
    int sync(int fd) override {
        ++syncs;
        if (fails(Call::Sync)) return static_cast<int>(result_);
        return PosixFileSystem::sync(fd);
    }
    int close(int fd) override {
        const int r = PosixFileSystem::close(fd);
        if (r == 0) --openFiles;
        if (fails(Call::Close)) return static_cast<int>(result_);
        return r;
    }

    int openFiles = 0;
    int syncs = 0;

private:
    bool fails(Call call) {
        if (!armed_ || failing_ != call || remaining_ == 0) return false;
        if (remaining_ > 0) --remaining_;
        return true;
    }
    std::size_t limit(std::size_t count) const { return stutter_ > 0 && count > stutter_ ? stutter_ : count; }

    Call failing_ = Call::Open;
    long result_ = 0;
    int remaining_ = always;
    bool armed_ = false;
    std::size_t stutter_ = 0;
    bool interrupt_ = false;
};

}  // namespace corvane::test
