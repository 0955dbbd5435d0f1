#include "terminal/renderer.h"

#include <algorithm>

#include "terminal/cursor_moves.h"
#include "terminal/painter.h"

namespace corvane {

namespace {

std::size_t indexOf(int row, int col) { return static_cast<std::size_t>((row - 1) * Screen::cols + (col - 1)); }

// Changed blanks in a row from a cell on, all in one pen, and what the rest
// of their row holds.
struct BlankStretch {
    Position at;
    int length = 0;          // the changed blanks in this pen from `at` on
    int lastCol = 0;         // the row's last visible column
    bool restBlank = true;   // the row blank in this pen from `at` to its end
    int changedToEnd = 0;    // the changed cells from `at` to the end of the row
    int runsToEnd = 0;       // and the runs they make
};

enum class EraseWay { ToEndOfLine, Run, Write };

// The erase rule, for a changed blank that erasing can paint: one erase to
// the end of the line where the row is blank from there on and that is no
// longer than writing its changed cells (a move between runs counted as
// three bytes); else the stretch of blanks erased in place, where that and
// the move past it are shorter than writing them (never for fewer than
// five: an erase takes four bytes); else the blank is written, and the next
// one decided on its own.
EraseWay eraseWay(const TerminalDescription& d, const BlankStretch& s) {
    if (s.restBlank && d.el.present() &&
        d.el.size() <= static_cast<std::size_t>(s.changedToEnd + 3 * (s.runsToEnd - 1)))
        return EraseWay::ToEndOfLine;
    if (d.ech.present() && s.length > 4) {
        const Position past{s.at.row, s.at.col + s.length};
        const std::size_t move = past.col <= s.lastCol ? cursorMoveSize(d, s.at, past) : 0;
        if (d.ech.size(s.length) + move < static_cast<std::size_t>(s.length)) return EraseWay::Run;
    }
    return EraseWay::Write;
}

// Showing and hiding the cursor: cnorm and civis, or once cnorm's shape and
// blinking are in force, only the part of them that shows or hides it.
std::string cursorShowing(const TerminalDescription& d, bool normalAlready) {
    return normalAlready && d.cursorByDectcem ? std::string(showOnly) : d.cnorm.bytes();
}

std::string cursorHiding(const TerminalDescription& d, bool normalAlready) {
    return normalAlready && d.cursorByDectcem ? std::string(hideOnly) : d.civis.bytes();
}

// One frame: the cells that differ from what the terminal shows, painted in
// runs, and the picture updated as they go.
class Frame {
public:
    Frame(TerminalPicture& shown, const Screen& model, const TerminalDescription& d, const GlyphTable& glyphs,
          TerminalSize size)
        : shown_(shown), model_(model), d_(d), size_(size),
          rows_(std::clamp(size.rows, 0, Screen::rows)), cols_(std::clamp(size.cols, 0, Screen::cols)),
          p_(d, glyphs, model, size, shown.drawing,
             shown.cursorKnown ? std::optional<Position>(shown.cursor) : std::nullopt),
          cornerScrolls_(p_.cornerScrolls()) {}

    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // Clears the terminal in the blank that most of the model's blanks are,
    // with the pen of the first character drawn on that background, so the
    // first frame starts with the colours it needs.
    void clearFirst();
    // With automatic margins and no newline glitch, writing the terminal's
    // bottom-right cell scrolls it: that cell is left to the end, where it
    // is put in by inserting a character, or never written without one.
    void decideCorner() {
        cornerInserted_ = cornerScrolls_ && p_.cornerInsertable() && differs(size_.rows, size_.cols);
    }
    // The first column from `col` on whose cell needs writing; past the row
    // when none.
    int nextChange(int row, int col) const {
        while (col <= cols_ && !needsWrite(row, col)) ++col;
        return col;
    }
    // Paints from the changed cell at (row, col) on: a run of cells, or
    // blanks as the erase rule says. The column after what it painted.
    int paint(int row, int col);
    void paintCorner();
    // The cursor shown or hidden and placed; the bytes of the whole frame.
    std::string finish(bool cleared);

private:
    bool differs(int r, int c) const {
        const std::optional<Cell>& s = shown_.cells[indexOf(r, c)];
        return !s || !p_.looksSame(*s, model_.at(r, c));
    }
    bool needsWrite(int r, int c) const {
        if (cornerScrolls_ && r == size_.rows && c == size_.cols) return false;
        // The cell before the corner is written with it.
        if (cornerInserted_ && r == size_.rows && c == size_.cols - 1) return false;
        return differs(r, c);
    }
    bool erasableBlank(const Cell& cell) const { return p_.glyph(cell).blank() && p_.erases(p_.pen(cell)); }
    BlankStretch stretchAt(int row, int col, const Pen& pen) const;
    void noteShown(int row, int from, int to) {
        for (int c = from; c < to; ++c) shown_.cells[indexOf(row, c)] = model_.at(row, c);
        if (firstRow_ == 0) firstRow_ = row;
        lastRow_ = row;
    }

    TerminalPicture& shown_;
    const Screen& model_;
    const TerminalDescription& d_;
    TerminalSize size_;
    int rows_;
    int cols_;
    Painter p_;
    bool cornerScrolls_;
    bool cornerInserted_ = false;
    int firstRow_ = 0;  // the rows painted, for the cursor rule
    int lastRow_ = 0;
};

void Frame::clearFirst() {
    std::array<int, 18> count{};  // by background -1..7 and reverse
    std::array<std::optional<Colour>, 18> example{};
    const auto key = [](const Pen& pen) { return static_cast<std::size_t>((pen.bg + 1) * 2 + (pen.reverse ? 1 : 0)); };
    for (int r = 1; r <= rows_; ++r) {
        for (int c = 1; c <= cols_; ++c) {
            const Cell& cell = model_.at(r, c);
            if (!p_.glyph(cell).blank()) continue;
            const std::size_t k = key(p_.pen(cell));
            ++count[k];
            if (!example[k]) example[k] = cell.colour;
        }
    }
    const auto most = static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin());
    const Colour blankColour = example[most].value_or(Colour{});
    const Pen& blankPen = p_.pen(blankColour);
    // Where erasing does not paint that blank, the clear's blanks are the
    // terminal's own and every blank of the model is written.
    const bool known = p_.erases(blankPen);

    std::optional<Pen> first;
    for (int r = 1; r <= rows_ && !first && known; ++r) {
        for (int c = 1; c <= cols_ && !first; ++c) {
            const Cell& cell = model_.at(r, c);
            if (!p_.glyph(cell).blank() && sameBlank(p_.pen(cell), blankPen)) first = p_.pen(cell);
        }
    }
    if (known)
        p_.usePen(first.value_or(blankPen), !first);
    else
        p_.resetPen();
    p_.clear();
    if (known && rows_ == Screen::rows && cols_ == Screen::cols) {
        shown_.cells.fill(Cell{' ', blankColour});
    } else {
        shown_.cells.fill(std::nullopt);
        if (known) {
            for (int r = 1; r <= rows_; ++r)
                for (int c = 1; c <= cols_; ++c) shown_.cells[indexOf(r, c)] = Cell{' ', blankColour};
        }
    }
    shown_.clearNeeded = false;
}

BlankStretch Frame::stretchAt(int row, int col, const Pen& pen) const {
    BlankStretch s;
    s.at = Position{row, col};
    s.lastCol = cols_;
    for (int c = col; c <= cols_ && s.restBlank; ++c) {
        s.restBlank = p_.blankIn(model_.at(row, c), pen);
        if (needsWrite(row, c)) {
            if (c == col || !needsWrite(row, c - 1)) ++s.runsToEnd;
            ++s.changedToEnd;
        }
    }
    while (col + s.length <= cols_ && needsWrite(row, col + s.length) && p_.blankIn(model_.at(row, col + s.length), pen))
        ++s.length;
    return s;
}

int Frame::paint(int row, int col) {
    const Cell& cell = model_.at(row, col);
    int end = col + 1;
    if (erasableBlank(cell)) {
        const Pen& pen = p_.pen(cell);
        const BlankStretch stretch = stretchAt(row, col, pen);
        switch (eraseWay(d_, stretch)) {
            case EraseWay::ToEndOfLine:
                p_.reach(Position{row, col});
                p_.eraseToEnd(pen);
                noteShown(row, col, cols_ + 1);
                return cols_ + 1;
            case EraseWay::Run:
                p_.reach(Position{row, col});
                p_.eraseRun(pen, stretch.length);
                noteShown(row, col, col + stretch.length);
                return col + stretch.length;
            case EraseWay::Write: break;
        }
    } else {
        // The run goes on up to a cell that is unchanged or that the erase
        // rule decides.
        while (end <= cols_ && needsWrite(row, end) && !erasableBlank(model_.at(row, end))) ++end;
    }
    p_.reach(Position{row, col});
    p_.putRun(row, col, end);
    noteShown(row, col, end);
    return end;
}

void Frame::paintCorner() {
    // The corner may be as the model has it already: a clear or an erase to
    // the end of the row painted it.
    if (!cornerInserted_ || !differs(size_.rows, size_.cols)) return;
    p_.putCorner();
    noteShown(size_.rows, size_.cols - 1, size_.cols + 1);
}

std::string Frame::finish(bool cleared) {
    // Hidden before painting and shown after, so it never shows elsewhere;
    // but an edit of one run on the cursor's own row (an echoed key) is
    // written with the cursor left on, as typing would.
    std::string out;
    const Position target{std::min(model_.cursor().row, rows_), std::min(model_.cursor().col, cols_)};
    const bool painted = !p_.bytes().empty();
    const bool typingLike = !cleared && firstRow_ == target.row && lastRow_ == target.row && p_.moves() <= 1;
    if (shown_.cursorVisible && d_.civis.present() && (!model_.cursorVisible() || (painted && !typingLike))) {
        out += cursorHiding(d_, shown_.cursorNormal);
        shown_.cursorVisible = false;
    }
    // A terminal that cannot hide the cursor has it where the model keeps it.
    // The cells on the way are all as the model has them by now, so the
    // move may write a few of them again.
    if (model_.cursorVisible() || !d_.civis.present()) p_.reach(target);
    out += p_.take();
    if (model_.cursorVisible()) {
        if (!shown_.cursorVisible) out += cursorShowing(d_, shown_.cursorNormal);
        shown_.cursorVisible = true;
        shown_.cursorNormal = true;
    }
    shown_.drawing = p_.drawing();
    shown_.cursorKnown = p_.cursor().has_value();
    if (p_.cursor()) shown_.cursor = *p_.cursor();
    return out;
}

}  // namespace

std::string render(TerminalPicture& shown, const Screen& screen, const TerminalDescription& d,
                   const GlyphTable& glyphs, TerminalSize size) {
    if (size.rows <= 0 || size.cols <= 0) return {};
    Frame frame(shown, screen, d, glyphs, size);

    const bool cleared = shown.clearNeeded;
    if (cleared) frame.clearFirst();
    frame.decideCorner();
    for (int r = 1; r <= frame.rows(); ++r) {
        for (int c = frame.nextChange(r, 1); c <= frame.cols(); c = frame.nextChange(r, c)) c = frame.paint(r, c);
    }
    frame.paintCorner();
    return frame.finish(cleared);
}

void forgetPicture(TerminalPicture& shown) { shown = TerminalPicture{}; }

}  // namespace corvane
