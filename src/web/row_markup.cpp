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
    bool open = false;
    bool openAscii = false;
    Colour openColour;
    for (int col = 1; col <= Screen::cols; ++col) {
        const Cell& cell = screen.at(row, col);
        const char32_t glyph = cp437Glyph(cell.ch);
        const bool ascii = glyph < 0x80;
        const Colour colour = shown(cell.colour);
        if (!open || !ascii || !openAscii || !(colour == openColour)) {
            if (open) out += "</span>";
            openSpan(out, colour, !ascii);
            open = true;
            openAscii = ascii;
            openColour = colour;
        }
        appendEscaped(out, glyph);
    }
    out += "</span>";
}

}  // namespace corvane
