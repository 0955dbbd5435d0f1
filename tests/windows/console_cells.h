#pragma once

// Console cells (CHAR_INFO) in the notation of golden screens, so that the
// Windows host's tests compare whole screens as the model's tests do.

#include <windows.h>

#include <vector>

#include "support/screen_notation.h"

namespace corvane::test {

// The top-left 25 x 80 of `cells`, a window `cols` wide, with the cursor at
// `cursor` (1-based, within the window); each cell's character and its
// attribute as the colour pair (foreground low nibble, background high).
ScreenImage imageOfCells(const std::vector<CHAR_INFO>& cells, int cols, Position cursor, bool cursorVisible);

}  // namespace corvane::test
