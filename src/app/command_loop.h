#pragma once

#include "console/console.h"
#include "roster/file_system.h"
#include "roster/program_state.h"
#include "screen/resume_point.h"

namespace corvane {

// Waits for one command key, runs its action and returns where the main
// cycle goes on. Keys that are no command beep and are waited for again.
ResumePoint commandLoop(ProgramState& state, Console& console, FileSystem& files);

// The exit question: "Y"/"y" ends the program, "N"/"n" returns AwaitCommand.
ResumePoint confirmExit(Console& console);

}  // namespace corvane
