#include "web/row_markup.h"

#include "console/cp437.h"
#include "console/utf8.h"

namespace corvane {

namespace {

// The colour as the page shows it: no blinking.
Colour shown(Colour colour) { return {static_cast<std::uint8_t>(colour.fg & 15), colour.bg}; }

void openSpan(std::string& out, Colour colour, bool ownCell) {
    out += "<span class=\"f";
    out += std::to_string(colour.fg);
    out += " b";
    out += std::to_string(colour.bg);
    if (ownCell) out += " g";
    out += "\">";
}

// A run's width in cells goes in after the run: the page sets each span's
// width from it, so that no font's advance can make a row wider or
// narrower than 80 cells.
void closeSpan(std::string& out, std::size_t& open, int cells) {
    if (cells > 1) out.insert(open - 2, "\" style=\"--n:" + std::to_string(cells));
    out += "</span>";
}

void appendEscaped(std::string& out, char32_t glyph) {
    switch (glyph) {
        case U'<': out += "&lt;"; break;
        case U'>': out += "&gt;"; break;
        case U'&': out += "&amp;"; break;
        default: appendUtf8(out, glyph);
    }
}

}  // namespace

void appendRowMarkup(std::string& out, const Screen& screen, int row) {
    std::size_t open = 0;  // where the open span's text starts; 0: none open
    bool openAscii = false;
    Colour openColour;
    int cells = 0;
    for (int col = 1; col <= Screen::cols; ++col) {
        const Cell& cell = screen.at(row, col);
        const char32_t glyph = cp437Glyph(cell.ch);
        const bool ascii = glyph < 0x80;
        const Colour colour = shown(cell.colour);
        if (open == 0 || !ascii || !openAscii || !(colour == openColour)) {
            if (open != 0) closeSpan(out, open, cells);
            openSpan(out, colour, !ascii);
            open = out.size();
            openAscii = ascii;
            openColour = colour;
            cells = 0;
        }
        appendEscaped(out, glyph);
        ++cells;
    }
    closeSpan(out, open, cells);
}

}  // namespace corvane
