#pragma once

#include "console/console.h"
#include "roster/file_system.h"
#include "roster/program_state.h"
#include "screen/resume_point.h"

namespace corvane {

// Load, draw, wait for a command; continue where the command says. Entered
// once and left only by ending the program.
[[noreturn]] void mainCycle(ProgramState& state, Console& console, FileSystem& files, ResumePoint entry);

}  // namespace corvane
