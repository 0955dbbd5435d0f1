#pragma once

// Taking the terminal over at the start and handing it back at the end.

#include <string>

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_size.h"

namespace corvane {

// Take-over: the alternate screen, keypad mode, the cursor hidden (in
// cnorm's shape and blinking where the terminal switches it by ESC [ ? 25),
// the Linux console's bell (about 800 Hz for a quarter of a second).
std::string takeOverSequence(const TerminalDescription& d);

// What the take-over leaves the terminal's cursor as, noted in the picture
// for the first render (in place, not returned: the picture holds every
// cell).
void noteTakeOver(TerminalPicture& shown, const TerminalDescription& d);

// Hand-back: the terminal's modes as they were, then the model's last picture
// written on the normal screen, so that it stays readable after the program
// has ended; the cursor shown where the model has it, and with `newRow` then
// at the start of the next row (where the shell's prompt goes).
std::string handBackSequence(const TerminalDescription& d, const GlyphTable& glyphs, const Screen& last,
                             TerminalSize size, bool newRow);

// Hand-back while the program is stopped (job control): the modes as at the
// end and the cursor shown, but no picture, so the shell's screen shows.
std::string suspendSequence(const TerminalDescription& d);

}  // namespace corvane
