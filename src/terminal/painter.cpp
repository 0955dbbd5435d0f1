#include "terminal/painter.h"

#include "terminal/cursor_moves.h"

namespace corvane {

Painter::Painter(const TerminalDescription& d, const GlyphTable& glyphs, const Screen& model, TerminalSize size,
                 DrawingState drawing, std::optional<Position> cursor)
    : d_(d), glyphs_(glyphs), model_(model), size_(size), drawing_(drawing), cursor_(cursor),
      shortestMoveRight_(shortestMoveRight(d)) {}

bool Painter::looksAlike(const Cell& a, const Cell& b) const {
    const Glyph& ga = glyph(a);
    if (a.ch != b.ch && ga != glyph(b)) return false;
    return ga.blank() ? sameBlank(pen(a), pen(b)) : pen(a) == pen(b);
}

void Painter::usePen(const Pen& pen, bool blank) {
    // Most cells are drawn with the pen of the cell before them.
    if (drawing_.pen && (blank ? sameBlank(*drawing_.pen, pen) : *drawing_.pen == pen)) return;
    setPen(out_, drawing_, pen, blank, d_);
}

void Painter::resetPen() { corvane::resetPen(out_, drawing_, d_); }

void Painter::endLineDrawing() {
    if (drawing_.charset != Charset::Normal && glyphs_.lineDrawingUsed()) useCharset(false);
}

void Painter::clear() {
    if (d_.clear.present())
        d_.clear.appendTo(out_);
    else
        out_ += "\x1b[H\x1b[2J";
    cursor_ = Position{1, 1};
    ++moves_;
}

void Painter::moveTo(Position to) {
    if (cursor_ && *cursor_ == to) return;
    appendCursorMove(out_, d_, cursor_, to);
    cursor_ = to;
    ++moves_;
}

void Painter::reach(Position to) {
    if (cursor_ && cursor_->row == to.row && cursor_->col < to.col && to.col - cursor_->col <= 4 && drawing_.pen) {
        std::size_t gap = 0;
        bool fits = true;
        for (int c = cursor_->col; c < to.col && fits; ++c) {
            const Cell& cell = model_.at(to.row, c);
            const Glyph& g = glyph(cell);
            fits = charsetFits(g) && (g.blank() ? sameBlank(pen(cell), *drawing_.pen) : pen(cell) == *drawing_.pen);
            gap += g.size;
        }
        if (fits) {
            // The move made once, to price it and to send it where it wins;
            // a gap that no move is shorter than needs no pricing.
            std::string move;
            if (gap > shortestMoveRight_) appendCursorMove(move, d_, cursor_, to);
            if (gap <= shortestMoveRight_ || gap <= move.size()) {
                for (int c = cursor_->col; c < to.col; ++c) out_ += glyph(model_.at(to.row, c)).bytes();
            } else {
                out_ += move;
                ++moves_;
            }
            cursor_->col = to.col;
            return;
        }
    }
    moveTo(to);
}

void Painter::putRun(int row, int from, int to) {
    for (int c = from; c < to; ++c) put(model_.at(row, c));
}

void Painter::put(const Cell& cell) {
    const Glyph& g = glyph(cell);
    usePen(pen(cell), g.blank());
    if (!charsetFits(g)) useCharset(g.lineDrawing);
    out_ += g.bytes();
    if (!cursor_) return;
    if (++cursor_->col > size_.cols) {
        if (d_.am)
            cursor_.reset();
        else
            cursor_->col = size_.cols;
    }
}

void Painter::eraseToEnd(const Pen& pen) {
    usePen(pen, true);
    d_.el.appendTo(out_);
}

void Painter::eraseRun(const Pen& pen, int n) {
    usePen(pen, true);
    d_.ech.appendTo(out_, n);
}

bool Painter::cornerScrolls() const {
    return d_.am && !d_.xenl && size_.rows <= Screen::rows && size_.cols <= Screen::cols;
}

bool Painter::cornerInsertable() const { return size_.cols >= 2 && (d_.ich1.present() || d_.ich.present()); }

void Painter::putCorner() {
    const Position before{size_.rows, size_.cols - 1};
    moveTo(before);
    put(model_.at(size_.rows, size_.cols));
    moveTo(before);
    if (d_.ich1.present())
        d_.ich1.appendTo(out_);
    else
        d_.ich.appendTo(out_, 1);
    put(model_.at(before.row, before.col));
}

bool Painter::charsetFits(const Glyph& g) const {
    if (g.blank()) return true;
    if (g.lineDrawing) return drawing_.charset == Charset::LineDrawing;
    return drawing_.charset == Charset::Normal || (drawing_.charset == Charset::Unknown && !glyphs_.lineDrawingUsed());
}

void Painter::useCharset(bool lineDrawing) {
    if (lineDrawing) {
        if (drawing_.charset != Charset::LineDrawing) d_.smacs.appendTo(out_);
        drawing_.charset = Charset::LineDrawing;
    } else if (drawing_.charset == Charset::LineDrawing ||
               (drawing_.charset == Charset::Unknown && glyphs_.lineDrawingUsed())) {
        d_.rmacs.appendTo(out_);
        drawing_.charset = Charset::Normal;
    }
}

}  // namespace corvane
