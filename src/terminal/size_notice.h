#pragma once

// The notice a terminal too small for the screen shows instead of it.

#include <string>
#include <vector>

#include "renderer.h"

namespace corvane {

// Smaller than 80 x 24 the questions on rows 22 and 23 or the right of the
// screen would be cut off. 80 x 24 loses only row 25, which the program
// never writes.
inline bool tooSmall(TerminalSize size) { return size.rows < 24 || size.cols < Screen::cols; }

// The notice's lines, wrapped at word boundaries to less than the width (the
// last column is never written, so nothing wraps or scrolls); ASCII only.
std::vector<std::string> noticeLines(TerminalSize size);

}  // namespace corvane
