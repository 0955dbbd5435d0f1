#include "roster/roster_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/failure.h"
#include "roster/host_error.h"
#include "roster/record_codec.h"
#include "roster/roster_name.h"

namespace corvane {

namespace {

[[noreturn]] void fail(long negatedErrno) { throw Failure(failureForErrno(static_cast<int>(-negatedErrno))); }

// A call that a signal interrupted is made again. Signals come singly (a
// resize, a stop and continue), so more than this many interruptions of one
// call in a row are a storm that would keep the program spinning instead of
// waiting: the call then gives up with its EINTR, which is failure 51.
constexpr int maxInterruptionsInARow = 2000;

auto retryInterrupted(auto call) {
    for (int interruptions = 0;; ++interruptions) {
        const auto r = call();
        if (r != -EINTR || interruptions == maxInterruptionsInARow) return r;
    }
}

// The roster, open for reading and writing. An exception on the way (a
// failure, the end of the program) closes it; the normal way out is close(),
// whose error counts as a failure of the operation.
class OpenRoster {
public:
    OpenRoster(FileSystem& files, int fd) : files_(files), fd_(fd) {}
    OpenRoster(OpenRoster&& other) noexcept : files_(other.files_), fd_(other.fd_) { other.fd_ = -1; }
    OpenRoster(const OpenRoster&) = delete;
    OpenRoster& operator=(const OpenRoster&) = delete;
    OpenRoster& operator=(OpenRoster&&) = delete;
    ~OpenRoster() {
        if (fd_ >= 0) files_.close(fd_);  // already failing: a second error adds nothing
    }

    int fd() const { return fd_; }

    // The file's length when it had just been opened.
    off_t size = 0;

    void close() {
        const int fd = fd_;
        fd_ = -1;  // never closed twice, whatever close says
        const int r = files_.close(fd);
        // On Linux an interrupted close has released the descriptor all the
        // same, so it is never retried (a second close could only fail), and
        // a save has synced before it gets here, so EINTR loses nothing.
        if (r < 0 && r != -EINTR) fail(r);
    }

private:
    FileSystem& files_;
    int fd_;
};

// O_NOCTTY: a roster that turns out to be a terminal must not become ours.
constexpr int openFlags = O_RDWR | O_CLOEXEC | O_NOCTTY;

// Opens `path`, noting it as the file in question first, so that a failure
// of this open names it too.
int openNoted(FileSystem& files, ProgramState& state, const std::string& path) {
    state.rosterPath = path;
    return retryInterrupted([&] { return files.open(path, openFlags); });
}

// The file named outright, or else the first name of the lookup order (see
// roster_name.h) that opens in the folder. Only a missing name moves on to
// the next; any other error is the failure.
int openByName(FileSystem& files, ProgramState& state) {
    const RosterPlace& place = state.roster;
    if (place.file) {
        const int fd = openNoted(files, state, *place.file);
        if (fd < 0) fail(fd);
        return fd;
    }
    for (const std::string& name : {rosterName, rosterNameWithoutDot}) {
        const int fd = openNoted(files, state, pathInFolder(place, name));
        if (fd >= 0) return fd;
        if (fd != -ENOENT) fail(fd);
    }
    // A directory that may be searched but not listed can hold another
    // spelling whose name we cannot learn: then the roster is not found, as
    // neither exact name was.
    std::vector<std::string> entries;
    if (retryInterrupted([&] { return files.listDirectory(place.folder, entries); }) < 0)
        throw Failure(failure::fileNotFound);
    const std::optional<std::string> match = matchRosterName(entries);
    if (!match) throw Failure(failure::fileNotFound);
    const int fd = openNoted(files, state, pathInFolder(place, *match));
    if (fd < 0) fail(fd);
    return fd;
}

off_t recordOffset(const ProgramState& state) {
    // Keeps every read and write inside offsets 0-751.
    if (state.recordIndex < 0 || state.recordIndex >= recordCount) throw Failure(failure::badValue);
    return static_cast<off_t>(recordSize) * state.recordIndex;
}

// Opens the roster for reading and writing. Write permission for nobody is
// a read-only roster, refused even where the open itself let it through:
// root may open a mode 0444 file for writing, and the program must not
// write a file that its owner has marked read-only.
OpenRoster openRoster(FileSystem& files, ProgramState& state) {
    OpenRoster file(files, openByName(files, state));
    struct stat st {};
    if (const int r = retryInterrupted([&] { return files.status(file.fd(), st); }); r < 0) fail(r);
    if (S_ISDIR(st.st_mode) || (st.st_mode & 0222) == 0) throw Failure(failure::accessRefused);
    file.size = st.st_size;
    return file;
}

RecordBytes readRecord(FileSystem& files, int fd, off_t offset) {
    RecordBytes bytes(recordSize);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = retryInterrupted(
            [&] { return files.readAt(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done)); });
        if (n < 0) fail(n);
        if (n == 0) break;  // the end of the file: the record is as long as what is there
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void writeRecord(FileSystem& files, int fd, off_t offset, const RecordBytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = retryInterrupted(
            [&] { return files.writeAt(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done)); });
        if (n < 0) fail(n);
        // A write that stores nothing and gives no reason is a full disk.
        if (n == 0) throw Failure(failure::diskFull);
        done += static_cast<std::size_t>(n);
    }
}

void syncRecord(FileSystem& files, int fd) {
    if (const int r = retryInterrupted([&] { return files.sync(fd); }); r < 0) fail(r);
}

}  // namespace

void loadRecord(ProgramState& state, FileSystem& files) {
    const off_t offset = recordOffset(state);
    OpenRoster file = openRoster(files, state);
    RecordBytes bytes = readRecord(files, file.fd(), offset);
    file.close();
    state.recordBytes = std::move(bytes);
    state.record = decodeRecord(state.recordBytes);
}

void saveRecord(ProgramState& state, FileSystem& files) {
    const off_t offset = recordOffset(state);
    OpenRoster file = openRoster(files, state);
    // recordBytes is exactly what the last load read and never grows, so the
    // write covers no byte that the load did not read: the file keeps its
    // size and every other record. Another program may have cut the file
    // short since the load; a record that no longer lies wholly inside it
    // would lengthen it again (with zero bytes before the record when the cut
    // fell before it), so such a save writes nothing. A file that grew
    // meanwhile is written as ever: the write stays inside it.
    if (file.size < offset + static_cast<off_t>(state.recordBytes.size())) throw Failure(failure::badValue);
    encodeRecord(state.record, state.recordBytes);
    writeRecord(files, file.fd(), offset, state.recordBytes);
    // "Saved" has to mean on the device: a write that the host only cached
    // can still fail, and would then fail after the message.
    syncRecord(files, file.fd());
    file.close();
}

}  // namespace corvane
