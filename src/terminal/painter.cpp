#include "terminal/painter.h"

#include "terminal/cursor_moves.h"
#include "terminal/terminfo_text.h"

namespace corvane {

Painter::Painter(const Capabilities& caps, const std::array<Glyph, 256>& glyphs, TerminalSize size,
                 DrawingState drawing, std::optional<Position> cursor)
    : caps(caps), glyphs(glyphs), size(size), drawing(drawing), cursor(cursor) {
    for (const Glyph& g : glyphs) lineDrawingUsed = lineDrawingUsed || g.lineDrawing;
    for (std::size_t i = 0; i < pens.size(); ++i) {
        const Colour c{static_cast<std::uint8_t>(i & 31), static_cast<std::uint8_t>(i >> 5)};
        pens[i] = penFor(caps, c);
    }
}

bool Painter::charsetFits(const Glyph& g) const {
    if (g.blank()) return true;
    if (g.lineDrawing) return drawing.charset == Charset::LineDrawing;
    return drawing.charset == Charset::Normal || (drawing.charset == Charset::Unknown && !lineDrawingUsed);
}

void Painter::useCharset(bool lineDrawing) {
    if (lineDrawing) {
        if (drawing.charset != Charset::LineDrawing) out += sendable(caps.smacs);
        drawing.charset = Charset::LineDrawing;
    } else if (drawing.charset == Charset::LineDrawing ||
               (drawing.charset == Charset::Unknown && lineDrawingUsed)) {
        out += sendable(caps.rmacs);
        drawing.charset = Charset::Normal;
    }
}

void Painter::moveTo(Position to) {
    if (cursor && *cursor == to) return;
    out += cursorMove(caps, cursor, to);
    cursor = to;
    ++moves;
}

void Painter::put(const Cell& cell) {
    const Glyph& g = glyphs[cell.ch];
    setPen(out, drawing, pen(cell.colour), g.blank(), caps);
    if (!charsetFits(g)) useCharset(g.lineDrawing);
    out += g.bytes;
    if (!cursor) return;
    if (++cursor->col > size.cols) {
        if (caps.am)
            cursor.reset();
        else
            cursor->col = size.cols;
    }
}

bool Painter::cornerScrolls() const {
    return caps.am && !caps.xenl && size.rows <= Screen::rows && size.cols <= Screen::cols;
}

bool Painter::cornerInsertable() const { return size.cols >= 2 && (!caps.ich1.empty() || !caps.ich.empty()); }

void Painter::putCorner(const Cell& beforeCorner, const Cell& corner) {
    const Position before{size.rows, size.cols - 1};
    moveTo(before);
    put(corner);
    moveTo(before);
    out += caps.ich1.empty() ? sendable(caps.ich, 1) : sendable(caps.ich1);
    put(beforeCorner);
}

bool Painter::looksSame(const Cell& a, const Cell& b) const {
    if (a == b) return true;
    const Glyph& ga = glyphs[a.ch];
    if (a.ch != b.ch && ga != glyphs[b.ch]) return false;
    const Pen& pa = pen(a.colour);
    const Pen& pb = pen(b.colour);
    return ga.blank() ? sameBlank(pa, pb) : pa == pb;
}

}  // namespace corvane
