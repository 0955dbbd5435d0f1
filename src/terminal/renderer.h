#pragma once

// The renderer: a pure function from (what the terminal shows, the screen
// model, the terminal's description and glyphs) to the bytes that make the
// terminal show the model. Nothing here writes to a terminal or reads
// terminfo.

#include <array>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/sgr.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_size.h"

namespace corvane {

// What the terminal shows now, as far as the renderer knows: the 25 x 80
// cells it has sent (a cell not known is sent again), the cursor, and the
// colour and character-set state the last bytes left the terminal in.
struct TerminalPicture {
    std::array<std::optional<Cell>, Screen::rows * Screen::cols> cells{};
    Position cursor{};
    bool cursorKnown = false;
    bool cursorVisible = true;  // the terminal starts with it shown
    bool cursorNormal = false;  // cnorm sent: the cursor's shape and blinking are the normal ones
    bool clearNeeded = true;    // the terminal's content is not known: clear it first
    DrawingState drawing;       // colours, attributes and character set in force
};

// The bytes that make the terminal show `model`, and `shown` updated to what
// it then shows. Only cells that differ are sent; an unchanged model and
// cursor cost no bytes. A terminal smaller than the screen shows the part
// that fits.
std::string render(TerminalPicture& shown, const Screen& model, const TerminalDescription& d,
                   const GlyphTable& glyphs, TerminalSize size);

// After Ctrl+L or a resize: the next render clears the terminal and sends
// every cell.
void forgetPicture(TerminalPicture& shown);

}  // namespace corvane
