#pragma once

// What the console window shows for the model: its cells as the console's
// CHAR_INFO cells. Pure, so the picture is testable without a console.

#include <windows.h>

#include <vector>

#include "console/screen.h"

namespace corvane {

// The console's attribute for a colour pair: its sixteen colours are the
// text colours by the same numbers, foreground + 16 x background. The
// console cannot blink: foregrounds 16-31 show as 0-15.
WORD attributeOf(Colour colour);

// A window of the console, in the cells of its screen buffer.
struct ConsoleWindow {
    int left = 0;
    int top = 0;
    int cols = Screen::cols;
    int rows = Screen::rows;
    friend bool operator==(const ConsoleWindow&, const ConsoleWindow&) = default;
};

// The window's cells, row by row: the model at its top-left (the part that
// fits), each byte by its code page 437 glyph, and the rest of a larger
// window blank in `blank`, the attribute the console had before.
std::vector<CHAR_INFO> windowPicture(const Screen& model, const ConsoleWindow& window, WORD blank);

// Where the console's cursor goes for the model, in buffer cells, and
// whether it shows: hidden wherever the window cannot hold it.
struct ConsoleCursor {
    COORD at{0, 0};
    bool visible = false;
};
ConsoleCursor cursorFor(const Screen& model, const ConsoleWindow& window);

}  // namespace corvane
