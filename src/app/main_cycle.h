#pragma once

#include "console/console.h"
#include "console/resume_point.h"
#include "roster/file_system.h"
#include "roster/program_state.h"

namespace corvane {

// Load, draw, wait for a command; continue where the command says. Entered
// once and left only by ending the program.
[[noreturn]] void mainCycle(ProgramState& state, Console& console, FileSystem& files, ResumePoint entry);

}  // namespace corvane
