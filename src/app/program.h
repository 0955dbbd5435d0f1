#pragma once

#include "console/host.h"
#include "roster/file_system.h"

namespace corvane {

// The whole program on a host: start-up, the main cycle, the failure screen,
// and the console handed back on every way out. Returns the exit status.
int runProgram(Host& host, FileSystem& files);

}  // namespace corvane
