#pragma once

// Writing cells of a screen onto the terminal: colours, character set, glyph
// bytes and cursor moves, keeping track of what state the bytes leave the
// terminal in. Shared by the frames of the running program and the picture
// left behind at the end.

#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/glyphs.h"
#include "terminal/sgr.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_size.h"

namespace corvane {

class Painter {
public:
    // Paints `model` (the cells between the cursor and a cell it is sent to
    // show by then what the model has) on a terminal of `size` whose drawing
    // state and cursor are as given; nullopt where its place is not known.
    Painter(const TerminalDescription& d, const GlyphTable& glyphs, const Screen& model, TerminalSize size,
            DrawingState drawing, std::optional<Position> cursor);

    // --- what the bytes so far leave the terminal in ---
    const std::string& bytes() const { return out_; }
    const DrawingState& drawing() const { return drawing_; }
    std::optional<Position> cursor() const { return cursor_; }
    int moves() const { return moves_; }  // cursor moves and clears sent

    // --- how cells look on this terminal ---
    const Glyph& glyph(const Cell& c) const { return glyphs_[c.ch]; }
    const Pen& pen(const Cell& c) const { return d_.pen(c.colour); }
    const Pen& pen(Colour c) const { return d_.pen(c); }
    // Whether two cells look the same: the same glyph bytes and what that
    // glyph shows of its colours.
    bool looksSame(const Cell& a, const Cell& b) const { return a == b || looksAlike(a, b); }
    // Whether the cell is a blank that shows the background `pen` shows.
    bool blankIn(const Cell& c, const Pen& pen) const { return glyph(c).blank() && sameBlank(this->pen(c), pen); }
    // Whether erasing with `pen` paints what a blank in it shows: only with
    // bce does an erase take the current background; a monochrome
    // terminal's erase gives its one plain blank either way.
    bool erases(const Pen& pen) const { return !pen.reverse && (d_.bce || d_.colours == ColourDepth::None); }

    // --- painting ---
    // The pen set for what follows (for a blank, only what a blank shows of
    // it), or the default colours and no attributes.
    void usePen(const Pen& pen, bool blank);
    void resetPen();
    // The normal character set again, where the line-drawing one may be in
    // force.
    void endLineDrawing();
    // The terminal cleared in the pen in force; the cursor at the top left.
    void clear();
    // The cursor moved there by the cheapest move. reach() may instead write
    // again the few cells between the cursor and `to` on its row, where they
    // need no change of colours or character set and that is no longer.
    void moveTo(Position to);
    void reach(Position to);
    // The cursor's place no longer relied on: the next move is absolute.
    void forgetCursor() { cursor_.reset(); }
    // The model's cells [from, to) of `row`, from the cursor on. After the
    // terminal's last column a terminal with automatic margins may have
    // wrapped or not yet: the cursor's place is then not certain.
    void putRun(int row, int from, int to);
    // From the cursor to the end of its row, or `n` cells from the cursor on,
    // made blank in `pen`'s background; the cursor stays.
    void eraseToEnd(const Pen& pen);
    void eraseRun(const Pen& pen, int n);
    // Whether writing the terminal's bottom-right cell would scroll it
    // (automatic margins without the newline glitch), and whether it can
    // still be written there by inserting a character.
    bool cornerScrolls() const;
    bool cornerInsertable() const;
    // The bottom-right cell of such a terminal: its glyph written one cell to
    // the left, then pushed into the corner by inserting there the cell that
    // belongs before it. The cursor ends on the corner, with no wrap pending.
    void putCorner();

    // The bytes painted, handed over; the painter starts a new string.
    std::string take() { return std::move(out_); }

private:
    bool looksAlike(const Cell& a, const Cell& b) const;
    void put(const Cell& cell);
    bool charsetFits(const Glyph& g) const;
    void useCharset(bool lineDrawing);

    const TerminalDescription& d_;
    const GlyphTable& glyphs_;
    const Screen& model_;
    TerminalSize size_;
    DrawingState drawing_;
    std::optional<Position> cursor_;
    std::size_t shortestMoveRight_;
    std::string out_;
    int moves_ = 0;
};

}  // namespace corvane
