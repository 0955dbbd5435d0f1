#include "memory_file_system.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "fuzz_check.h"

namespace corvane::fuzz {

namespace {
constexpr int rosterFd = 7;
constexpr std::size_t changeStep = 47;  // half a record, so cuts fall inside records as well as between them
// Far more interruptions than the program may take before it gives up, far
// fewer than would let a spinning program run into the fuzzer's timeout.
constexpr long interruptionsThatAreASpin = 100000;
}

MemoryFileSystem::MemoryFileSystem(std::string name, std::vector<std::uint8_t> content, ReadOnly readOnly,
                                   Fault fault, int faultAt)
    : name_(std::move(name)), content_(std::move(content)), untouched_(content_), readOnly_(readOnly), fault_(fault),
      faultAt_(faultAt) {}

bool MemoryFileSystem::hits(Fault kind, int callNumber) const { return fault_ == kind && callNumber == faultAt_; }

void MemoryFileSystem::changedByAnotherProgram() {
    const std::size_t step = changeStep * static_cast<std::size_t>(faultAt_);
    if (fault_ == Fault::CutBeforeOpen) {
        const std::size_t size = content_.size() > step ? content_.size() - step : 0;
        content_.resize(size);
        untouched_.resize(size);
    } else {
        for (std::size_t i = 0; i < step; ++i) {
            const auto b = static_cast<std::uint8_t>(0xA5 ^ i);
            content_.push_back(b);
            untouched_.push_back(b);
        }
    }
}

// Whether this open, status, read, write or sync is interrupted (EINTR).
bool MemoryFileSystem::interrupts() {
    if (fault_ == Fault::Interrupted) {
        if (interruptedInARow_ == faultAt_) {
            interruptedInARow_ = 0;
            return false;
        }
        ++interruptedInARow_;
    } else if (fault_ == Fault::InterruptedForever) {
        if (++interruptibleCalls_ < faultAt_) return false;
    } else {
        return false;
    }
    FUZZ_CHECK(++interruptions_ < interruptionsThatAreASpin);
    return true;
}

void MemoryFileSystem::checkDescriptor(int fd) const {
    FUZZ_CHECK(open_);
    FUZZ_CHECK(fd == rosterFd);
}

int MemoryFileSystem::open(const char* path, int flags) {
    const std::string name = path;
    // The roster is changed in place and never made, emptied or extended.
    FUZZ_CHECK((flags & (O_CREAT | O_TRUNC | O_APPEND)) == 0);
    FUZZ_CHECK((flags & O_ACCMODE) == O_RDWR);
    if (name_.empty() || name != name_) return -ENOENT;
    FUZZ_CHECK(!open_);  // one file at a time, closed between operations
    if (interrupts()) return -EINTR;
    if (opens_ + 1 == faultAt_ && (fault_ == Fault::CutBeforeOpen || fault_ == Fault::GrownBeforeOpen)) {
        // Counted by the opens that succeed, so the change comes once.
        changedByAnotherProgram();
    }
    if (readOnly_ == ReadOnly::RefusedByOpen) return -EACCES;
    open_ = true;
    ++opens_;
    return rosterFd;
}

std::int64_t MemoryFileSystem::pread(int fd, void* buffer, std::size_t count, std::int64_t offset) {
    checkDescriptor(fd);
    FUZZ_CHECK(offset >= 0);
    if (interrupts()) return -EINTR;
    if (hits(Fault::ReadError, ++reads_)) return -EIO;
    if (static_cast<std::size_t>(offset) >= content_.size() || count == 0) return 0;
    std::size_t n = std::min(count, content_.size() - static_cast<std::size_t>(offset));
    if (fault_ == Fault::ShortReads) n = std::max<std::size_t>(1, n / 2);
    std::memcpy(buffer, content_.data() + offset, n);
    return static_cast<std::int64_t>(n);
}

std::int64_t MemoryFileSystem::pwrite(int fd, const void* buffer, std::size_t count, std::int64_t offset) {
    checkDescriptor(fd);
    FUZZ_CHECK(readOnly_ == ReadOnly::No);
    FUZZ_CHECK(offset >= 0);
    if (interrupts()) return -EINTR;
    const int call = ++writesMade_;
    if (hits(Fault::WriteFull, call)) return -ENOSPC;
    if (hits(Fault::WriteNothing, call)) return 0;
    std::size_t n = count;
    if (fault_ == Fault::ShortWrites && n > 1) n /= 2;
    // The file never grows: a write reaches no further than the file does now.
    FUZZ_CHECK(static_cast<std::size_t>(offset) + n <= content_.size());
    std::memcpy(content_.data() + offset, buffer, n);
    writes_.push_back({offset, n});
    return static_cast<std::int64_t>(n);
}

int MemoryFileSystem::fsync(int fd) {
    checkDescriptor(fd);
    if (interrupts()) return -EINTR;
    if (hits(Fault::SyncError, ++syncs_)) return -EIO;
    return 0;
}

int MemoryFileSystem::close(int fd) {
    checkDescriptor(fd);
    open_ = false;
    const int call = ++closes_;
    if (hits(Fault::CloseError, call)) return -EIO;
    if (hits(Fault::CloseEintr, call)) return -EINTR;
    return 0;
}

int MemoryFileSystem::fstat(int fd, struct stat& result) {
    checkDescriptor(fd);
    if (interrupts()) return -EINTR;
    describe(result);
    return 0;
}

int MemoryFileSystem::stat(const char* path, struct stat& result) {
    if (name_.empty() || path != name_) return -ENOENT;
    describe(result);
    return 0;
}

void MemoryFileSystem::describe(struct stat& result) const {
    result = {};
    result.st_mode = S_IFREG | (readOnly_ == ReadOnly::No ? 0644 : 0444);
    result.st_size = static_cast<off_t>(content_.size());
    result.st_nlink = 1;
}

int MemoryFileSystem::listDirectory(const char*, std::vector<std::string>& names) {
    names.clear();
    // Neighbours that only look like the roster must never be taken for it.
    names = {"ROSTER.BAK", "roster.txt", "ROSTERS"};
    if (!name_.empty()) names.push_back(name_);
    return 0;
}

}  // namespace corvane::fuzz
