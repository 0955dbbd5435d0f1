#pragma once

#include <cstdint>

#include "roster/file_system.h"

namespace corvane {

// The failure number for a Win32 error code of the file calls (what
// GetLastError gives), and for a refused access why. The one table of these
// in the Windows build; a code that fits no row is 51.
FileError errorForWin32(std::uint32_t code);

}  // namespace corvane
