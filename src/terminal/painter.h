#pragma once

// Writing cells onto the terminal: colours, character set, glyph bytes and
// cursor moves, with what the terminal's state then is. Shared by the frames
// of the running program and the picture left behind at the end.

#include <array>
#include <optional>
#include <string>

#include "terminal/capabilities.h"
#include "terminal/glyphs.h"
#include "terminal/renderer.h"
#include "terminal/sgr.h"

namespace corvane {

// The colour's place in Painter::pens: penFor reads the foreground's low
// four bits, whether it is 16 or more (blink), and the background's low three.
constexpr std::size_t penIndex(Colour c) {
    return static_cast<std::size_t>((c.fg & 15) | (c.fg >= 16 ? 16 : 0) | ((c.bg & 7) << 5));
}

struct Painter {
    Painter(const Capabilities& caps, const std::array<Glyph, 256>& glyphs, TerminalSize size, DrawingState drawing,
            std::optional<Position> cursor);

    const Capabilities& caps;
    const std::array<Glyph, 256>& glyphs;
    // penFor of every colour a cell can have, worked out once per frame:
    // a frame asks for its cells' pens several times each.
    std::array<Pen, 256> pens;
    TerminalSize size;
    DrawingState drawing;
    std::optional<Position> cursor;  // nullopt where its place is not certain
    std::string out;
    int moves = 0;  // cursor moves sent

    // Whether any glyph uses the line-drawing set (never in a UTF-8 locale).
    bool lineDrawingUsed = false;

    const Pen& pen(Colour colour) const { return pens[penIndex(colour)]; }
    // Whether two cells look the same on this terminal: the same glyph bytes
    // and what that glyph shows of its colours.
    bool looksSame(const Cell& a, const Cell& b) const;

    // Whether `g` can be written with the character set as it is.
    bool charsetFits(const Glyph& g) const;
    void useCharset(bool lineDrawing);

    // The cheapest move there, if the cursor is not there already.
    void moveTo(Position to);
    // One cell at the cursor; the cursor moves on. After the terminal's last
    // column a terminal with automatic margins may have wrapped or not yet:
    // the cursor's place is then not certain.
    void put(const Cell& cell);

    // Whether writing the terminal's bottom-right cell would scroll it
    // (automatic margins without the newline glitch), and whether it can
    // still be written there by inserting a character.
    bool cornerScrolls() const;
    bool cornerInsertable() const;
    // The bottom-right cell of such a terminal: its glyph written one cell to
    // the left, then pushed into the corner by inserting there the cell that
    // belongs before it. The cursor ends on the corner, with no wrap pending.
    void putCorner(const Cell& beforeCorner, const Cell& corner);
};

}  // namespace corvane
