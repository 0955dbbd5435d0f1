#pragma once

#include <string_view>

#include "console/console.h"
#include "roster/program_state.h"

namespace corvane {

// The commands the command loop takes, drawn under the fields.
inline constexpr std::string_view commandLine = "[S]ave   [A]bort to DOS   [1-8] Edit";

// Draws the values of the current record beside the frame's labels and the
// command line under them. Leaves colour 15 on 0 in force and the cursor at
// row 22, column 1. A rank code without a name is failure 4, raised after the
// values up to the status line have been drawn.
void drawRecord(const ProgramState& state, Console& console);

}  // namespace corvane
