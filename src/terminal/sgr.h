#pragma once

// Colours and attributes: the bytes that change the terminal's pen (the pen
// that each colour of the screen model needs is in the description).

#include <cstdint>
#include <optional>
#include <string>

#include "terminal/pen.h"
#include "terminal/terminal_description.h"

namespace corvane {

// Whether the alternate (line-drawing) character set is selected.
enum class Charset : std::uint8_t { Normal, LineDrawing, Unknown };

// The drawing state the bytes sent so far have left the terminal in; no pen
// when not known (at start, after Ctrl+L).
struct DrawingState {
    std::optional<Pen> pen;
    Charset charset = Charset::Unknown;
};

// Appends the bytes that make the terminal draw with `want` (for a blank,
// only what a blank shows), as one combined SGR sequence where the
// terminal's strings are the standard ones, capability by capability
// otherwise. Nothing when the terminal draws so already.
void setPen(std::string& out, DrawingState& state, const Pen& want, bool blank, const TerminalDescription& d);

// Appends a reset: the terminal's default colours and no attributes.
void resetPen(std::string& out, DrawingState& state, const TerminalDescription& d);

}  // namespace corvane
