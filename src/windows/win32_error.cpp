#include "windows/win32_error.h"

#include <windows.h>

#include "console/failure.h"

namespace corvane {

namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr std::uint32_t errorDiskQuotaExceeded = 1295;

}  // namespace

FileError errorForWin32(std::uint32_t code) {
    switch (code) {
    // The table's 53 is a missing file or a missing drive.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return {failure::fileNotFound};

    // The path cannot be followed: a folder on the way is missing, the name
    // cannot be a path at all or is too long, a network share is not there.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return {failure::pathNotFound};

    // A folder of that name is refused with ERROR_ACCESS_DENIED too; the
    // open looks at the name's attributes to say which it was.
    case ERROR_ACCESS_DENIED:
        return {failure::accessRefused, Refusal::NoPermission};

    // Another program holds the file without sharing it for writing, or has
    // locked the bytes we read or write. The table's nearest row is 75,
    // access refused: the file is there and sound, only this access is
    // refused, as for a read-only file. Not 70: that is the disk's own write
    // protection, a device fault that no program on the machine can clear.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return {failure::accessRefused, Refusal::InUse};

    case ERROR_WRITE_PROTECT:
        return {failure::writeProtected};

    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
        return {failure::driveNotReady};

    // Media errors: data (CRC), seek, media type, sector not found, read
    // fault, write fault.
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_NOT_DOS_DISK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return {failure::mediaError};

    // A quota that is used up stops a write just as a full disk does.
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case errorDiskQuotaExceeded:
        return {failure::diskFull};

    case ERROR_TOO_MANY_OPEN_FILES:
        return {failure::tooManyFiles};

    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return {failure::noMemory};

    // The general failure and a device error with no finer cause; a unit
    // that does not exist.
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
        return {failure::deviceError};

    default:
        return {failure::otherError};
    }
}

}  // namespace corvane
