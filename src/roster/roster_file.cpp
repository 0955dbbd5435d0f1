#include "roster/roster_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/failure.h"
#include "roster/record_codec.h"
#include "roster/roster_name.h"

namespace corvane {

namespace {

// Every failure of a file call ends here: the refusal, if any, is kept for
// the report, and the failure number goes to the error handler.
[[noreturn]] void fail(ProgramState& state, const FileError& error) {
    state.refusal = error.refusal;
    throw Failure(error.failure);
}

// The roster, open for reading and writing. An exception on the way (a
// failure, the end of the program) closes it; the normal way out is close(),
// whose error counts as a failure of the operation.
class OpenRoster {
public:
    OpenRoster(FileSystem& files, ProgramState& state, FileHandle handle)
        : files_(files), state_(state), handle_(handle) {}
    OpenRoster(OpenRoster&& other) noexcept
        : status(other.status), files_(other.files_), state_(other.state_), handle_(other.handle_),
          open_(other.open_) {
        other.open_ = false;
    }
    OpenRoster(const OpenRoster&) = delete;
    OpenRoster& operator=(const OpenRoster&) = delete;
    OpenRoster& operator=(OpenRoster&&) = delete;
    ~OpenRoster() {
        if (open_) files_.close(handle_);  // already failing: a second error adds nothing
    }

    // Fails with the call's failure number unless the call succeeded.
    void check(const FileError& error) {
        if (error) fail(state_, error);
    }

    RecordBytes readRecord(FileOffset offset) {
        RecordBytes bytes(recordSize);
        std::size_t done = 0;
        while (done < bytes.size()) {
            std::size_t n = 0;
            check(files_.readAt(handle_, bytes.data() + done, bytes.size() - done,
                                offset + static_cast<FileOffset>(done), n));
            if (n == 0) break;  // the end of the file: the record is as long as what is there
            done += n;
        }
        bytes.resize(done);
        return bytes;
    }

    void writeRecord(FileOffset offset, const RecordBytes& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            std::size_t n = 0;
            check(files_.writeAt(handle_, bytes.data() + done, bytes.size() - done,
                                 offset + static_cast<FileOffset>(done), n));
            // A write that stores nothing and gives no reason is a full disk.
            if (n == 0) throw Failure(failure::diskFull);
            done += n;
        }
    }

    void sync() { check(files_.sync(handle_)); }

    void readStatus() { check(files_.status(handle_, status)); }

    void close() {
        open_ = false;  // never closed twice, whatever close says
        check(files_.close(handle_));
    }

    // The file as it was when it had just been opened.
    FileStatus status;

private:
    FileSystem& files_;
    ProgramState& state_;
    FileHandle handle_;
    bool open_ = true;
};

// Opens `path`, noting it as the file in question first, so that a failure
// of this open names it too.
FileError openNoted(FileSystem& files, ProgramState& state, const std::string& path, FileHandle& handle) {
    state.rosterPath = path;
    return files.open(path, handle);
}

// The file named outright, or else the first name of the lookup order (see
// roster_name.h) that opens in the folder. Only a missing name moves on to
// the next; any other error is the failure.
FileHandle openByName(FileSystem& files, ProgramState& state) {
    const RosterPlace& place = state.roster;
    FileHandle handle{};
    if (place.file) {
        if (const FileError e = openNoted(files, state, *place.file, handle)) fail(state, e);
        return handle;
    }
    const std::span<const std::string> spellings = rosterSpellings(files.dropsTrailingDots());
    for (const std::string& name : spellings) {
        const FileError e = openNoted(files, state, pathInFolder(place, name), handle);
        if (!e) return handle;
        if (e.failure != failure::fileNotFound) fail(state, e);
    }
    // A directory that may be searched but not listed can hold another
    // spelling whose name we cannot learn: then the roster is not found, as
    // neither exact name was.
    std::vector<std::string> entries;
    if (files.listDirectory(place.folder, entries)) throw Failure(failure::fileNotFound);
    const std::optional<std::string> match = matchRosterName(entries, spellings);
    if (!match) throw Failure(failure::fileNotFound);
    if (const FileError e = openNoted(files, state, pathInFolder(place, *match), handle)) fail(state, e);
    return handle;
}

FileOffset recordOffset(const ProgramState& state) {
    // Keeps every read and write inside offsets 0-751.
    if (state.recordIndex < 0 || state.recordIndex >= recordCount) throw Failure(failure::badValue);
    return static_cast<FileOffset>(recordSize) * state.recordIndex;
}

// Opens the roster for reading and writing. A folder, or a file marked
// read-only, is refused even where the open itself let it through: root
// may open a mode 0444 file for writing (and wine as root a file with the
// read-only attribute), and the program must not write a file that its
// owner has marked read-only.
OpenRoster openRoster(FileSystem& files, ProgramState& state) {
    OpenRoster file(files, state, openByName(files, state));
    file.readStatus();
    if (file.status.kind == FileKind::Folder) fail(state, {failure::accessRefused, Refusal::Folder});
    if (file.status.readOnly != Refusal::None) fail(state, {failure::accessRefused, file.status.readOnly});
    return file;
}

}  // namespace

void loadRecord(ProgramState& state, FileSystem& files) {
    const FileOffset offset = recordOffset(state);
    OpenRoster file = openRoster(files, state);
    RecordBytes bytes = file.readRecord(offset);
    file.close();
    state.recordBytes = std::move(bytes);
    state.record = decodeRecord(state.recordBytes);
}

void saveRecord(ProgramState& state, FileSystem& files) {
    const FileOffset offset = recordOffset(state);
    OpenRoster file = openRoster(files, state);
    // recordBytes is exactly what the last load read and never grows, so the
    // write covers no byte that the load did not read: the file keeps its
    // size and every other record. Another program may have cut the file
    // short since the load; a record that no longer lies wholly inside it
    // would lengthen it again (with zero bytes before the record when the cut
    // fell before it), so such a save writes nothing. A file that grew
    // meanwhile is written as ever: the write stays inside it. Only a
    // regular file has a length: a device (a disk, /dev/full) or a pipe
    // gets the bytes the load read, and says itself what became of them.
    const bool cutShort = file.status.size < offset + static_cast<FileOffset>(state.recordBytes.size());
    if (file.status.kind == FileKind::Regular && cutShort) throw Failure(failure::badValue);
    encodeRecord(state.record, state.recordBytes);
    file.writeRecord(offset, state.recordBytes);
    // "Saved" has to mean on the device: a write that the host only cached
    // can still fail, and would then fail after the message.
    file.sync();
    file.close();
}

}  // namespace corvane
