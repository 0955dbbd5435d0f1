#pragma once

// The renderer: a pure function from (what the terminal shows, the screen
// model, what the terminal can do) to the bytes that make the terminal show
// the model. Nothing here writes to a terminal or reads terminfo.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "terminal/capabilities.h"
#include "terminal/sgr.h"

namespace corvane {

// The terminal's size in rows and columns, as the kernel reports it.
struct TerminalSize {
    int rows = Screen::rows;
    int cols = Screen::cols;
    friend bool operator==(TerminalSize, TerminalSize) = default;
};

// What the terminal shows now, as far as the renderer knows: the 25 x 80
// cells it has sent (a cell not known is sent again), the cursor, and the
// colour and character-set state the last bytes left the terminal in.
struct TerminalPicture {
    std::array<std::optional<Cell>, Screen::rows * Screen::cols> cells{};
    Position cursor{};
    bool cursorKnown = false;
    bool cursorVisible = true;  // the terminal starts with it shown
    bool cursorNormal = false;  // cnorm sent: the cursor's shape and blinking are the normal ones
    bool clearNeeded = true;        // the terminal's content is not known: clear it first
    DrawingState drawing;           // colours, attributes and character set in force
};

// The bytes that make the terminal show `model`, and `shown` updated to what
// it then shows. Only cells that differ are sent; an unchanged model and
// cursor cost no bytes. A terminal smaller than the screen shows the part
// that fits; smaller than 80 x 24 it shows over the bottom of that part, in
// place of the cursor, a notice of the size it needs and the size it has.
std::string render(TerminalPicture& shown, const Screen& model, const Capabilities& caps, TerminalSize size);

// After Ctrl+L or a resize: the next render clears the terminal and sends
// every cell.
void forgetPicture(TerminalPicture& shown);

// Take-over: the alternate screen, keypad mode, the cursor hidden (in
// cnorm's shape and blinking where the terminal switches it by ESC [ ? 25),
// the Linux console's bell (about 800 Hz for a quarter of a second).
std::string takeOverSequence(const Capabilities& caps);

// What the take-over leaves the terminal's cursor as, noted in the picture
// for the first render (in place: the picture is 8 kB).
void noteTakeOver(TerminalPicture& shown, const Capabilities& caps);

// Whether civis hides the cursor by ESC [ ? 25 l and cnorm shows it by
// ESC [ ? 25 h. Around that they may set its shape or blinking (xterm's
// cnorm stops the blinking; the Linux console's civis makes the cursor's
// shape invisible and cnorm makes it the default one): once cnorm's other
// settings are in force, hiding and showing take only those two sequences.
constexpr std::string_view hideOnly = "\x1b[?25l";
constexpr std::string_view showOnly = "\x1b[?25h";
bool switchesCursorByDectcem(const Capabilities& caps);

// Hand-back: the terminal's modes as they were, then the model's last picture
// written on the normal screen, so that it stays readable after the program
// has ended; the cursor shown where the model has it, or at the start of the
// next row when that is not column 1 (where the shell's prompt then goes).
std::string handBackSequence(const Capabilities& caps, const Screen& last, TerminalSize size);

// Hand-back while the program is stopped (job control): the modes as at the
// end and the cursor shown, but no picture, so the shell's screen shows.
std::string suspendSequence(const Capabilities& caps);

}  // namespace corvane
