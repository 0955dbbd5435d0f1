#pragma once

// What the terminal is sent for a cell's byte: its code page 437 glyph in a
// form this locale and terminal can show. No byte of a cell ever reaches the
// terminal as a control character.

#include <array>
#include <string>

#include "terminal/capabilities.h"

namespace corvane {

struct Glyph {
    std::string bytes = " ";
    bool lineDrawing = false;  // sent in the alternate character set (smacs)
    bool blank() const { return !lineDrawing && bytes.size() == 1 && bytes[0] == ' '; }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Every byte's glyph: UTF-8 in a UTF-8 locale; else the locale's own
// character where it has the glyph as a printable one-column character; else
// a line-drawing character from the terminal's acsc; else an ASCII stand-in.
// Outside UTF-8 this depends on the process's LC_CTYPE. The table made last
// is kept: it is the same for every frame.
const std::array<Glyph, 256>& glyphTable(const Capabilities& caps);

}  // namespace corvane
