#pragma once

// How a cell's byte becomes what ncurses draws, and what the picture left
// behind at the end writes for it.

#include <cstdint>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace corvane {

// How one byte is shown: the wide character and attributes for ncurses, and
// the bytes for the picture left behind at the end.
struct Glyph {
    wchar_t wc = L' ';
    attr_t attr = A_NORMAL;
    std::string text = " ";
    bool alternate = false;  // drawn from the alternate (line-drawing) character set
};

// The byte's code page 437 glyph as the locale can show it: itself where the
// locale has it, else a line-drawing character, else an ASCII stand-in. Only
// once the terminal is set up: the line-drawing characters come from it.
Glyph glyphFor(std::uint8_t byte, bool utf8Locale);

}  // namespace corvane
