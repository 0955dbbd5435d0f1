#pragma once

// Colours and attributes: what the terminal draws with, and the bytes that
// change it.

#include <cstdint>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/capabilities.h"

namespace corvane {

// How the terminal draws the characters that follow: colours by the
// terminal's own numbers (0 black, 1 red, ... 8-15 bright), -1 for the
// terminal's default colour, and the attributes.
struct Pen {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Whether the alternate (line-drawing) character set is selected.
enum class Charset : std::uint8_t { Normal, LineDrawing, Unknown };

// The drawing state the bytes sent so far have left the terminal in; no pen
// when not known (at start, after Ctrl+L).
struct DrawingState {
    std::optional<Pen> pen;
    Charset charset = Charset::Unknown;
};

// The pen that shows a cell of the screen model's colour on this terminal.
// The model numbers colours as the PC does (1 blue, 4 red), terminals the
// other way round; bright foregrounds are bold where there are only eight
// colours; a monochrome terminal shows any background as reverse video.
Pen penFor(const Capabilities& caps, Colour colour);

// A blank shows only its background: its foreground, bold and blink are
// invisible.
inline bool sameBlank(const Pen& a, const Pen& b) { return a.bg == b.bg && a.reverse == b.reverse; }

// Appends the bytes that make the terminal draw with `want` (for a blank,
// only what a blank shows), as one combined SGR sequence where the
// terminal's strings are the standard ones, capability by capability
// otherwise. Nothing when the terminal draws so already.
void setPen(std::string& out, DrawingState& state, const Pen& want, bool blank, const Capabilities& caps);

// Appends sgr0: the terminal's default colours and no attributes.
void resetPen(std::string& out, DrawingState& state, const Capabilities& caps);

}  // namespace corvane
