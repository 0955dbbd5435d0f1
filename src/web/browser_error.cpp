#include "web/browser_error.h"

#include <array>

#include "console/failure.h"

namespace corvane {

namespace {

struct Row {
    std::string_view name;
    FileError error;
};

constexpr std::array<Row, 8> table = {{
    // The file was removed or moved since it was picked; a handle still
    // answers "granted" for it, so only a read or a write finds out.
    {"NotFoundError", {failure::fileNotFound}},
    // The user refused to let the page write it, or the page may not ask.
    {"NotAllowedError", {failure::accessRefused, Refusal::NoPermission}},
    {"SecurityError", {failure::accessRefused, Refusal::NoPermission}},
    // What the browser knew of the file is out of date: it changed since it
    // was picked.
    {"InvalidStateError", {failure::accessRefused}},
    // Another holds it (a sync access handle, another writer) or it may not
    // be changed at all.
    {"NoModificationAllowedError", {failure::accessRefused, Refusal::InUse}},
    // The name is now a folder's.
    {"TypeMismatchError", {failure::accessRefused, Refusal::Folder}},
    {"QuotaExceededError", {failure::diskFull}},
    // The bytes could not be read (a lock, a medium that failed).
    {"NotReadableError", {failure::deviceError}},
}};

}  // namespace

FileError errorForBrowser(std::string_view name) {
    for (const Row& row : table)
        if (row.name == name) return row.error;
    return {failure::otherError};
}

}  // namespace corvane
