#include "support/platform_file_system.h"

#include "windows/win32_file_system.h"

namespace corvane::test {

const Refusal platformReadOnlyMark = Refusal::ReadOnlyAttribute;
const char* const platformRosterName = "ROSTER";

std::unique_ptr<FileSystem> platformFileSystem() { return std::make_unique<Win32FileSystem>(); }

}  // namespace corvane::test
