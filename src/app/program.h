#pragma once

#include <string>

#include "console/host.h"
#include "roster/file_system.h"
#include "roster/roster_name.h"

namespace corvane {

// How a run ended: the exit status, and after a failure screen the line for
// standard error (without the program's name), to be written once the
// terminal is handed back.
struct ProgramOutcome {
    int exitStatus = 0;
    std::string message;
};

// The whole program on a host: start-up, the main cycle, the failure screen,
// and the console handed back on every way out.
ProgramOutcome runProgram(Host& host, FileSystem& files, const RosterPlace& roster = {});

}  // namespace corvane
