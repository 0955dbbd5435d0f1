#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "posix/posix_file_system.h"

namespace corvane::test {

// Host errors that a temporary folder cannot produce, below the seam: the
// failing POSIX call's place is taken by an errno, which PosixFileSystem
// then maps as it maps the real one.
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

// The host's POSIX calls with one kind of call failing once armed: every
// such call, or only the next `times` of them. A failing close still closes,
// as close(2) does, so no descriptor leaks. Used as
//   FaultyCalls faults;
//   PosixFileSystem files(faults);
class FaultyCalls : public PosixCalls {
public:
    static constexpr int always = -1;

    void arm(Call call, std::int64_t result, int times = always) {
        failing_ = call;
        result_ = result;
        remaining_ = times;
        armed_ = true;
    }
    // Reads and writes move at most `bytes` per call, each after one EINTR.
    void stutter(std::size_t bytes) { stutter_ = bytes; }

    int open(const char* path, int flags) override {
        if (fails(Call::Open)) return static_cast<int>(result_);
        const int fd = PosixCalls::open(path, flags);
        if (fd >= 0) ++openFiles;
        return fd;
    }
    int fstat(int fd, struct stat& result) override {
        if (fails(Call::Status)) return static_cast<int>(result_);
        return PosixCalls::fstat(fd, result);
    }
    int listDirectory(const char* folder, std::vector<std::string>& names) override {
        if (fails(Call::List)) return static_cast<int>(result_);
        return PosixCalls::listDirectory(folder, names);
    }
    std::int64_t pread(int fd, void* buffer, std::size_t count, std::int64_t offset) override {
        if (fails(Call::Read)) return result_;
        if (stutter_ > 0 && (interrupt_ = !interrupt_)) return -EINTR;
        return PosixCalls::pread(fd, buffer, limit(count), offset);
    }
    std::int64_t pwrite(int fd, const void* buffer, std::size_t count, std::int64_t offset) override {
        if (fails(Call::Write)) return result_;
        if (stutter_ > 0 && (interrupt_ = !interrupt_)) return -EINTR;
        return PosixCalls::pwrite(fd, buffer, limit(count), offset);
    }
    int fsync(int fd) override {
        ++syncs;
        if (fails(Call::Sync)) return static_cast<int>(result_);
        return PosixCalls::fsync(fd);
    }
    int close(int fd) override {
        const int r = PosixCalls::close(fd);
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
    std::int64_t result_ = 0;
    int remaining_ = always;
    bool armed_ = false;
    std::size_t stutter_ = 0;
    bool interrupt_ = false;
};

}  // namespace corvane::test
