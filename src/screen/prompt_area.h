#pragma once

#include "console/console.h"

namespace corvane {

// The prompt area: rows 22 and 23, where every question, answer and message
// after start-up is shown. Column 80 of both rows is never written.
inline constexpr int promptRow = 22;
inline constexpr int promptWidth = Screen::cols - 1;

// Blanks columns 1-79 of both prompt rows in the colour in force and leaves
// the cursor at row 23, column 80.
void clearPromptArea(Console& console);

// After a save has written the record: the message on the prompt row, a
// two-second pause (keys typed meanwhile stay queued for waitForKey to
// drop), then the prompt area blanked.
void confirmSaved(Console& console);

}  // namespace corvane
