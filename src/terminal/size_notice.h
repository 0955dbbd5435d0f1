#pragma once

// The notice a terminal too small for the screen shows over the part of the
// screen that fits.

#include <string>
#include <vector>

#include "terminal/terminal_size.h"

namespace corvane {

// Smaller than 80 x 24 the questions on rows 22 and 23 or the right of the
// screen would be cut off. 80 x 24 loses only row 25, which the program
// never writes.
inline bool tooSmall(TerminalSize size) { return size.rows < 24 || size.cols < Screen::cols; }

// The notice's lines, wrapped at word boundaries to less than the visible
// width (its last column stays free, so nothing wraps or scrolls), at most
// as many as the visible rows; ASCII only.
std::vector<std::string> noticeLines(TerminalSize size);

}  // namespace corvane
