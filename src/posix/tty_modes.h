#pragma once

// The terminal's line discipline while the program runs.

#include <termios.h>

namespace corvane {

// The modes the program runs in, made from those the terminal came with:
// every key arrives at once and unechoed, Enter as 13 and Backspace as it
// is sent; Ctrl+C stays a signal (the break request) and keys typed ahead
// survive it; so does the suspend character (Ctrl+Z, job control); Ctrl+S,
// Ctrl+Q and Ctrl+\ are plain keys; output goes out exactly as written.
termios rawModes(termios cooked);

}  // namespace corvane
