#include "support/platform_file_system.h"

#include "posix/posix_file_system.h"

namespace corvane::test {

const Refusal platformReadOnlyMark = Refusal::NoWriteBits;
const char* const platformRosterName = "ROSTER.";

std::unique_ptr<FileSystem> platformFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace corvane::test
