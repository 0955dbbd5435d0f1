#include "app/failure_report.h"

#include <array>
#include <utility>

#include "console/failure.h"
#include "roster/roster_name.h"

namespace corvane {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 13> causes = {{
    {failure::noSuchName, "the record's rank code has no name (7 or more)"},
    {failure::badValue, "record shorter than 79 bytes"},
    {failure::noMemory, "out of memory"},
    {failure::otherError, "unexpected system error"},
    {failure::fileNotFound, "file not found"},
    {failure::deviceError, "device input/output error"},
    {failure::diskFull, "disk full"},
    {failure::tooManyFiles, "too many open files"},
    {failure::writeProtected, "read-only file system"},
    {failure::driveNotReady, "drive not ready (no medium)"},
    {failure::mediaError, "media error"},
    {failure::accessRefused, "access refused (a read-only file, no permission, or a folder)"},
    {failure::pathNotFound, "path not found"},
}};

// Failure 75 by what refused the roster, where the program knows it.
constexpr std::array<std::pair<Refusal, std::string_view>, 5> refusals = {{
    {Refusal::NoPermission, "access refused (no permission to write it)"},
    {Refusal::NoWriteBits, "read-only file (no write permission bits)"},
    {Refusal::ReadOnlyAttribute, "read-only file (the read-only attribute is set)"},
    {Refusal::Folder, "a folder, not a file"},
    {Refusal::InUse, "access refused (in use by another program)"},
}};

std::string shown(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// The folder as the user knows it: the current directory by its full path.
std::string folderShown(const RosterPlace& place, std::string_view currentFolder) {
    if (!place.folder.empty()) return shown(place.folder);
    return currentFolder.empty() ? std::string(".") : shown(currentFolder);
}

}  // namespace

std::string_view failureCause(int failureNumber, Refusal refusal) {
    if (failureNumber == failure::accessRefused)
        for (const auto& [known, cause] : refusals)
            if (known == refusal) return cause;
    for (const auto& [number, cause] : causes)
        if (number == failureNumber) return cause;
    return "failure";
}

std::string failureReport(int failureNumber, const ProgramState& state, std::string_view rosterFile,
                          std::string_view currentFolder) {
    const std::string tail =
        std::string(failureCause(failureNumber, state.refusal)) + " (error " + std::to_string(failureNumber) + ")";
    const RosterPlace& place = state.roster;
    if (failureNumber == failure::fileNotFound && !place.file)
        return "no roster (" + std::string(rosterFile) + ") in " + folderShown(place, currentFolder) + ": " + tail;
    if (!state.rosterPath.empty()) return shown(state.rosterPath) + ": " + tail;
    return (place.file ? shown(*place.file) : folderShown(place, currentFolder)) + ": " + tail;
}

}  // namespace corvane
