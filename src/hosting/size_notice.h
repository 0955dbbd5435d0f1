#pragma once

// What a window too small for the screen shows: the part of the screen that
// fits, with a notice over its bottom rows. The same on every host.

#include <string>
#include <vector>

#include "console/screen.h"

namespace corvane {

// Smaller than 80 x 24 the questions on rows 22 and 23 or the right of the
// screen would be cut off. 80 x 24 loses only row 25, which the program
// never writes.
inline bool tooSmall(int rows, int cols) { return rows < 24 || cols < Screen::cols; }

// The notice's lines for a window of rows x cols, wrapped at word
// boundaries to less than the visible width (its last column stays free, so
// nothing wraps or scrolls), at most as many as the visible rows; ASCII only.
std::vector<std::string> noticeLines(int rows, int cols);

// The model as such a window shows it: the notice over its bottom visible
// rows, in bright white on red, and no cursor.
Screen withSizeNotice(const Screen& model, int rows, int cols);

}  // namespace corvane
