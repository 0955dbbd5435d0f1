#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// The host file calls that the roster needs, and nothing more, in a shape
// that POSIX and Win32 both give: a handle, 64-bit offsets, a small status,
// and errors already turned into failure numbers. Each host maps its own
// error codes (errno, GetLastError) in its implementation, in one table, so
// nothing above the seam ever sees them.
//
// A call that a POSIX signal interrupts (EINTR) never comes out of the
// seam: the POSIX implementation makes it again, a bounded number of times.
// Win32 calls are not interrupted at all, so the seam has no such outcome
// and no caller needs to retry anything.
//
// The program makes one implementation where it makes its host (main) and
// passes it down; tests put their own in its place.

// An open file: a POSIX descriptor or a Win32 HANDLE, carried as a number.
enum class FileHandle : std::intptr_t {};

// A byte offset in a file.
using FileOffset = std::int64_t;

// Why the file was refused (failure 75), as far as the host can tell.
enum class Refusal : std::uint8_t {
    None,               // not refused, or refused without a reason given
    NoPermission,       // the user may not write it (EACCES, EPERM, ERROR_ACCESS_DENIED)
    NoWriteBits,        // its permission bits let no one write it, root included
    ReadOnlyAttribute,  // the Win32 read-only attribute is set
    Folder,             // a folder has that name
    InUse,              // another program holds it: a running program's image, a sharing or lock violation
};

// A call's outcome: failure 0 when it succeeded, else the failure number of
// the table (53, 61, 75 ...); for 75 the refusal says why where it is known.
struct FileError {
    int failure = 0;
    Refusal refusal = Refusal::None;

    explicit operator bool() const { return failure != 0; }
};

enum class FileKind : std::uint8_t { Regular, Folder, Other };

// What the roster needs to know of an open file.
struct FileStatus {
    FileKind kind = FileKind::Regular;
    // None when the file may be written; else the mark that makes it
    // read-only (NoWriteBits, ReadOnlyAttribute), which the roster obeys
    // even where the host would let the program write all the same.
    Refusal readOnly = Refusal::None;
    // The file's length; it means that only for a regular file.
    FileOffset size = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Opens an existing file for reading and writing. It never creates one:
    // the roster belongs to the game.
    virtual FileError open(const std::string& path, FileHandle& file) = 0;
    // Reads up to `count` bytes at `offset`; `done` is 0 at the end of the
    // file. No file position is kept between calls.
    virtual FileError readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset,
                             std::size_t& done) = 0;
    // Writes up to `count` bytes at `offset`; `done` says how many went.
    virtual FileError writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                              std::size_t& done) = 0;
    // Succeeds once what was written is on the device.
    virtual FileError sync(FileHandle file) = 0;
    // The handle is gone afterwards whatever the outcome.
    virtual FileError close(FileHandle file) = 0;
    virtual FileError status(FileHandle file, FileStatus& status) = 0;
    // The names in `folder` (the current directory when empty), "." and ".." left out.
    virtual FileError listDirectory(const std::string& folder, std::vector<std::string>& names) = 0;

    // The current directory by its full path (UTF-8), for the line that names
    // the folder where no roster was found; empty when the host cannot say.
    virtual std::string currentFolder() const = 0;

    // Whether the host drops a trailing dot from every name it opens, as
    // Win32 does ("ROSTER." opens ROSTER); the roster's name rule asks.
    virtual bool dropsTrailingDots() const { return false; }
};

}  // namespace corvane
