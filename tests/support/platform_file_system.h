#pragma once

#include <memory>

#include "roster/file_system.h"

namespace corvane::test {

// The file system that the program makes on this platform, for tests that
// work on real files in a temporary folder. One source file per platform.
std::unique_ptr<FileSystem> platformFileSystem();

}  // namespace corvane::test
