#pragma once

#include "console.h"
#include "key_text.h"

namespace corvane {

// Reads one fresh key: every key typed before the call is discarded first.
KeyText waitForKey(Console& console);

// Blanks columns 1-79 of rows 22 and 23 in the colour in force; column 80 is
// never touched. Leaves the cursor at row 23, column 80.
void clearPromptArea(Console& console);

// The single way out: unwinds to the place that hands the console back.
[[noreturn]] void endProgram(int exitStatus = 0);

}  // namespace corvane
