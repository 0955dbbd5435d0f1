#pragma once

// The emulated terminal in the notation of whole screens, so that an
// end-to-end test compares golden screens as the model's tests do, and every
// dump of an emulated screen (a test's failure, the benchmark's) reads as
// the model's do.

#include <string>

#include "support/pty/emulated_terminal.h"
#include "support/screen_notation.h"

namespace corvane::test {

// The emulated screen as a user sees it: each cell's first character (a cell
// never written as a blank), its colours as the sixteen text colours (bold
// plus 0-7 folded into 8-15; -1 for the terminal's default colour or one
// outside the sixteen), fore- and background swapped in reverse video; the
// cursor and whether it shows, its place counting only where it shows.
ScreenImage imageOf(const pty::EmulatedTerminal& terminal);

// A line on the terminal's state (size, which screen, bells), then the
// screen printed in the notation with `legend`.
std::string dumpOf(const pty::EmulatedTerminal& terminal, const Legend& legend = programColours);

}  // namespace corvane::test
