#pragma once

// The code page 437 bytes as a terminal can show them: each byte's Unicode
// character, the line-drawing character that stands in for it where the
// locale lacks the character (by its VT100 name, the letter that acsc
// lists), and a plain ASCII stand-in (32-126) for terminals that lack even
// those.

#include <cstdint>

namespace corvane {

struct Cp437Glyph {
    char32_t unicode;
    char acsc;  // 0: no line-drawing character stands in for it
    char ascii;
};

Cp437Glyph cp437GlyphOf(std::uint8_t byte);

}  // namespace corvane
