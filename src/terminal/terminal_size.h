#pragma once

// The terminal's size in rows and columns, as the kernel reports it.

#include "console/screen.h"

namespace corvane {

struct TerminalSize {
    int rows = Screen::rows;
    int cols = Screen::cols;
    friend bool operator==(TerminalSize, TerminalSize) = default;
};

}  // namespace corvane
