#pragma once

// The emulated terminal in the notation of whole screens, so that an
// end-to-end test compares golden screens as the model's tests do.

#include "support/pty/emulated_terminal.h"
#include "support/screen_image.h"

namespace corvane::test {

// The emulated screen as a user sees it: each cell's first character (a cell
// never written as a blank), its colours as the sixteen text colours (bold
// plus 0-7 folded into 8-15; -1 for the terminal's default colour or one
// outside the sixteen), fore- and background swapped in reverse video; the
// cursor and whether it shows.
ScreenImage imageOf(const pty::EmulatedTerminal& terminal);

}  // namespace corvane::test
