#include "posix/host_error.h"

#include <cerrno>

#include "console/failure.h"

namespace corvane {

FileError errorForErrno(int error) {
    switch (error) {
    case ENOENT:
        return {failure::fileNotFound};

    // Refused access. EISDIR is the directory named like the roster;
    // ETXTBSY a file that another program holds as its running image.
    case EACCES:
    case EPERM:
        return {failure::accessRefused, Refusal::NoPermission};
    case EISDIR:
        return {failure::accessRefused, Refusal::Folder};
    case ETXTBSY:
        return {failure::accessRefused, Refusal::InUse};

    // A read-only mount is the host's write-protected disk.
    case EROFS:
        return {failure::writeProtected};

    // The path itself cannot be followed: a component that is no directory,
    // a name too long, or symbolic links that never reach a file.
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return {failure::pathNotFound};

    case EMFILE:
    case ENFILE:
        return {failure::tooManyFiles};

    case ENOMEM:
        return {failure::noMemory};

    // A quota that is used up stops a write just as a full disk does.
    case ENOSPC:
    case EDQUOT:
        return {failure::diskFull};

    // No medium in the drive: the drive is not ready.
    case ENOMEDIUM:
        return {failure::driveNotReady};

    case EMEDIUMTYPE:
        return {failure::mediaError};

    // EIO is the host's general device failure with no finer cause given;
    // ENXIO and ENODEV name a unit that does not exist.
    case EIO:
    case ENXIO:
    case ENODEV:
        return {failure::deviceError};

    default:
        return {failure::otherError};
    }
}

}  // namespace corvane
