#include "output_bound.h"

#include <algorithm>
#include <string>

namespace corvane::bench {

namespace {

using pty::Cell;

bool blank(const Cell& c) { return c.glyph == 0 || c.glyph == U' '; }

// What the bound compares and counts of a terminal: its abilities, and the
// colours as the terminal was told them (the indexed colour, -1 the default).
class Terminal {
public:
    explicit Terminal(const BoundTerminal& t) : t_(t) {}

    int foreground(const Cell& c) const { return c.ansiFg; }
    int background(const Cell& c) const { return c.ansiBg == -1 && t_.bce ? 0 : c.ansiBg; }

    bool sameLook(const Cell& a, const Cell& b) const {
        if (background(a) != background(b) || a.reverse != b.reverse) return false;
        if (blank(a) && blank(b) && !a.underline && !b.underline) return true;
        return a.glyph == b.glyph && foreground(a) == foreground(b) && a.bold == b.bold && a.blink == b.blink &&
               a.underline == b.underline;
    }

    // Whether an erase leaves the cell as `c` shows it: a blank in the pen's
    // background with bce, in the default background without.
    bool erasable(const Cell& c) const { return blank(c) && !c.underline && (t_.bce || (c.ansiBg == -1 && !c.reverse)); }
    bool erasesInPen() const { return t_.bce; }
    bool ech() const { return t_.ech; }

private:
    BoundTerminal t_;
};

std::size_t digits(int n) { return std::to_string(n).size(); }

std::size_t utf8Length(char32_t ch) {
    if (ch == 0 || ch < 0x80) return 1;
    if (ch < 0x800) return 2;
    if (ch < 0x10000) return 3;
    return 4;
}

// The parameter text of one colour in SGR: "3n"/"9n" for 0-15, "38;5;n" above.
std::size_t colourParameter(int colour) {
    if (colour < 0) return 2;  // 39 / 49
    if (colour < 16) return 2;
    if (colour < 256) return 5 + digits(colour);
    return 2 + 1 + 2 + 9;  // 38;2;r;g;b, about
}

struct Pen {
    int fg = -2;
    int bg = -2;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
};

// The SGR bytes to go from `pen` to what writing `c` needs.
std::size_t penCost(const Terminal& t, Pen& pen, const Cell& c) {
    std::size_t parameters = 0;
    std::size_t length = 0;
    auto add = [&](std::size_t n) {
        ++parameters;
        length += n;
    };
    const bool glyph = !blank(c) || c.underline;
    if (glyph && t.foreground(c) != pen.fg) add(colourParameter(t.foreground(c))), pen.fg = t.foreground(c);
    if (t.background(c) != pen.bg) add(colourParameter(t.background(c))), pen.bg = t.background(c);
    if (glyph && c.bold != pen.bold) add(c.bold ? 1 : 2), pen.bold = c.bold;
    if (glyph && c.blink != pen.blink) add(c.blink ? 1 : 2), pen.blink = c.blink;
    if (glyph && c.underline != pen.underline) add(c.underline ? 1 : 2), pen.underline = c.underline;
    if (c.reverse != pen.reverse) add(c.reverse ? 1 : 2), pen.reverse = c.reverse;
    if (parameters == 0) return 0;
    return 3 + length + (parameters - 1);  // ESC [ ... m
}

// The cells as a terminal of `colours` colours must be told them: on eight
// colours a bright foreground (whichever way the program sent it) is the dim
// colour in bold.
pty::Snapshot atDepth(pty::Snapshot s, int colours) {
    if (colours >= 16) return s;
    for (Cell& c : s.cells) {
        if (c.ansiFg >= 8 && c.ansiFg < 16) {
            c.ansiFg -= 8;
            c.bold = true;
        }
    }
    return s;
}

// "ESC [ n X" with the default 1 left out, for X one of A B C D.
std::size_t relative(int n) { return n == 1 ? 3 : 3 + digits(n); }
// "ESC [ n d" or "ESC [ n G", the default 1 left out.
std::size_t absolute(int n) { return n == 1 ? 3 : 3 + digits(n); }

std::size_t vertical(int from, int to) {
    if (from == to) return 0;
    if (to > from) return std::min(relative(to - from), absolute(to));
    // ESC M moves one row up.
    return std::min({2 * static_cast<std::size_t>(from - to), relative(from - to), absolute(to)});
}

std::size_t horizontal(int from, int to) {
    if (from == to) return 0;
    if (to > from) return std::min(relative(to - from), absolute(to));
    const std::size_t left = std::min({static_cast<std::size_t>(from - to), relative(from - to), absolute(to)});
    return std::min(left, 1 + horizontal(1, to));  // CR first
}

std::size_t moveCost(int fromRow, int fromCol, int toRow, int toCol) {
    if (fromRow == toRow && fromCol == toCol) return 0;
    std::size_t cup = 3;
    if (toRow > 1 || toCol > 1) cup += digits(toRow);
    if (toCol > 1) cup += 1 + digits(toCol) - (toRow == 1 ? 1 : 0);
    const std::size_t both = vertical(fromRow, toRow) + horizontal(fromCol, toCol);
    // CR, then line feeds down (or another move up or down), then right.
    const std::size_t down = toRow > fromRow ? std::min<std::size_t>(toRow - fromRow, vertical(fromRow, toRow))
                                             : vertical(fromRow, toRow);
    const std::size_t fromColumnOne = (fromCol != 1 ? 1 : 0) + down + horizontal(1, toCol);
    return std::min({cup, both, fromColumnOne});
}

}  // namespace

std::size_t outputLowerBound(const pty::Snapshot& shownBefore, const pty::Snapshot& shownAfter,
                             const BoundTerminal& terminal) {
    const Terminal t(terminal);
    const pty::Snapshot before = atDepth(shownBefore, terminal.colours);
    const pty::Snapshot after = atDepth(shownAfter, terminal.colours);
    std::size_t cost = 0;
    int row = before.cursorRow;
    int col = before.cursorCol;
    Pen pen;
    bool firstRun = true;
    // Getting to a cell: a cursor move, or on the same row rewriting the few
    // cells in between, which show by then what `after` has.
    auto reach = [&](int r, int c) {
        std::size_t move = moveCost(row, col, r, c);
        if (r == row && c > col && c - col <= 8) {
            Pen gapPen = pen;
            std::size_t rewrite = 0;
            for (int k = col; k < c; ++k)
                rewrite += penCost(t, gapPen, after.at(r, k)) + utf8Length(after.at(r, k).glyph);
            if (rewrite < move) {
                move = rewrite;
                pen = gapPen;
            }
        }
        return move;
    };
    auto erasableFrom = [&](int r, int c) {
        for (int k = c; k <= after.cols; ++k)
            if (!t.erasable(after.at(r, k)) || t.background(after.at(r, k)) != t.background(after.at(r, c))) return false;
        return true;
    };
    // An erase: the pen's background set first where erasing takes it.
    auto eraseCost = [&](Pen& erasePen, const Cell& c, std::size_t sequence) {
        return (t.erasesInPen() ? penCost(t, erasePen, c) : 0) + sequence;
    };
    for (int r = 1; r <= after.rows; ++r) {
        for (int c = 1; c <= after.cols;) {
            if (t.sameLook(before.at(r, c), after.at(r, c))) {
                ++c;
                continue;
            }
            int end = c;  // one past the run
            while (end <= after.cols && !t.sameLook(before.at(r, end), after.at(r, end))) ++end;

            if (firstRun) {
                // Generous: the pen already holds the first run's colours.
                const Cell& first = after.at(r, c);
                pen = {t.foreground(first), t.background(first), first.bold, first.blink, first.reverse,
                       first.underline};
                firstRun = false;
            }
            cost += reach(r, c);

            // Everything from here to the end of the row erasable afterwards:
            // one erase to the end of the line takes this run and the rest of
            // the row.
            if (erasableFrom(r, c)) {
                Pen erasePen = pen;
                const std::size_t erase = eraseCost(erasePen, after.at(r, c), 3);
                std::size_t written = 0;
                Pen writtenPen = pen;
                for (int k = c; k < end; ++k) written += penCost(t, writtenPen, after.at(r, k)) + 1;
                bool moreOnRow = false;
                for (int k = end; k <= after.cols; ++k)
                    moreOnRow = moreOnRow || !t.sameLook(before.at(r, k), after.at(r, k));
                if (erase < written || moreOnRow) {
                    cost += erase;
                    pen = erasePen;
                    row = r;
                    col = c;  // erasing leaves the cursor where it was
                    break;
                }
            }

            bool allErasable = true;
            for (int k = c; k < end; ++k)
                allErasable = allErasable && t.erasable(after.at(r, k)) &&
                              t.background(after.at(r, k)) == t.background(after.at(r, c));
            std::size_t written = 0;
            Pen writtenPen = pen;
            for (int k = c; k < end; ++k)
                written += penCost(t, writtenPen, after.at(r, k)) + utf8Length(after.at(r, k).glyph);
            if (allErasable && t.ech()) {
                Pen erasePen = pen;
                const std::size_t erase = eraseCost(erasePen, after.at(r, c), 3 + digits(end - c));
                if (erase < written) {
                    cost += erase;
                    pen = erasePen;
                    row = r;
                    col = c;
                    c = end;
                    continue;
                }
            }
            cost += written;
            pen = writtenPen;
            row = r;
            col = end > after.cols ? after.cols : end;  // a write into the last column leaves the cursor on it
            c = end;
        }
    }
    if (after.cursorVisible) cost += reach(after.cursorRow, after.cursorCol);
    if (after.cursorVisible != before.cursorVisible) cost += 6;
    return cost;
}

}  // namespace corvane::bench
