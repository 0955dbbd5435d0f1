#pragma once

#include <memory>

#include "roster/file_system.h"

namespace corvane::test {

// The file system that the program makes on this platform, for tests that
// work on real files in a temporary folder. One source file per platform.
std::unique_ptr<FileSystem> platformFileSystem();

// What refuses a file that std::filesystem::permissions has left without
// write permission: the permission bits on POSIX, the read-only attribute
// that they become on Windows.
extern const Refusal platformReadOnlyMark;

// The roster's name as the platform spells it in its messages: "ROSTER."
// on POSIX, "ROSTER" on Windows, which drops the trailing dot.
extern const char* const platformRosterName;

}  // namespace corvane::test
