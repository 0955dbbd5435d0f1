#pragma once

#include "console/console.h"
#include "roster/program_state.h"

namespace corvane {

// Draws the values of the current record beside the frame's labels and the
// command line under them. Leaves colour 15 on 0 in force and the cursor at
// row 22, column 1. A rank code without a name is failure 4, raised after the
// values up to the status line have been drawn.
void drawRecord(const ProgramState& state, Console& console);

}  // namespace corvane
