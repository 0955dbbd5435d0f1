#pragma once

// What the terminal is sent for a cell's byte: its code page 437 glyph in a
// form this locale and terminal can show. No byte of a cell ever reaches the
// terminal as a control character.

#include <array>
#include <cstdint>
#include <string_view>

#include "terminal/terminal_description.h"

namespace corvane {

// At most four bytes: UTF-8's longest, and the longest of the multi-byte
// character sets a locale uses (GB 18030).
struct Glyph {
    std::array<char, 4> text{' '};
    std::uint8_t size = 1;
    bool lineDrawing = false;  // sent in the alternate character set (smacs)
    std::string_view bytes() const { return {text.data(), size}; }
    bool blank() const { return !lineDrawing && size == 1 && text[0] == ' '; }
    friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Every byte's glyph, made once for a terminal and a locale: UTF-8 in a
// UTF-8 locale; else the locale's own character where it has the glyph as a
// printable one-column character; else a line-drawing character from the
// terminal's acsc; else an ASCII stand-in. Outside UTF-8 the table depends
// on the process's LC_CTYPE when it is made.
class GlyphTable {
public:
    GlyphTable(const TerminalDescription& d, bool utf8Locale);

    const Glyph& operator[](std::uint8_t byte) const { return glyphs_[byte]; }
    // Whether any glyph uses the line-drawing set (never in a UTF-8 locale).
    bool lineDrawingUsed() const { return lineDrawingUsed_; }

private:
    std::array<Glyph, 256> glyphs_{};
    bool lineDrawingUsed_ = false;
};

}  // namespace corvane
