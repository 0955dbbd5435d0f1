#include "output_bound.h"

#include <algorithm>
#include <string>

namespace corvane::bench {

namespace {

using pty::Cell;

// Colours as the terminal was told them: the indexed colour, -1 the default.
bool blank(const Cell& c) { return c.glyph == 0 || c.glyph == U' '; }
int foreground(const Cell& c) { return c.ansiFg; }
int background(const Cell& c) { return c.ansiBg == -1 ? 0 : c.ansiBg; }

bool sameLook(const Cell& a, const Cell& b) {
    if (background(a) != background(b) || a.reverse != b.reverse) return false;
    if (blank(a) && blank(b) && !a.underline && !b.underline) return true;
    return a.glyph == b.glyph && foreground(a) == foreground(b) && a.bold == b.bold && a.blink == b.blink &&
           a.underline == b.underline;
}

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
std::size_t penCost(Pen& pen, const Cell& c) {
    std::size_t parameters = 0;
    std::size_t length = 0;
    auto add = [&](std::size_t n) {
        ++parameters;
        length += n;
    };
    const bool glyph = !blank(c) || c.underline;
    if (glyph && foreground(c) != pen.fg) add(colourParameter(foreground(c))), pen.fg = foreground(c);
    if (background(c) != pen.bg) add(colourParameter(background(c))), pen.bg = background(c);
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

std::size_t moveCost(int fromRow, int fromCol, int toRow, int toCol) {
    if (fromRow == toRow && fromCol == toCol) return 0;
    std::size_t best = 3 + (toRow > 1 || toCol > 1 ? digits(toRow) : 0) + (toCol > 1 ? 1 + digits(toCol) : 0);
    if (fromRow == toRow && toCol > fromCol) best = std::min(best, toCol - fromCol == 1 ? 3 : 3 + digits(toCol - fromCol));
    if (toCol == 1 && toRow >= fromRow) best = std::min<std::size_t>(best, (fromCol != 1 ? 1 : 0) + (toRow - fromRow));
    return best;
}

}  // namespace

std::size_t outputLowerBound(const pty::Snapshot& shownBefore, const pty::Snapshot& shownAfter, int colours) {
    const pty::Snapshot before = atDepth(shownBefore, colours);
    const pty::Snapshot after = atDepth(shownAfter, colours);
    std::size_t cost = 0;
    int row = before.cursorRow;
    int col = before.cursorCol;
    Pen pen;
    bool firstRun = true;
    auto blankFrom = [&](int r, int c) {
        for (int k = c; k <= after.cols; ++k)
            if (!blank(after.at(r, k)) || after.at(r, k).underline) return false;
        return true;
    };
    for (int r = 1; r <= after.rows; ++r) {
        for (int c = 1; c <= after.cols;) {
            if (sameLook(before.at(r, c), after.at(r, c))) {
                ++c;
                continue;
            }
            int end = c;  // one past the run
            while (end <= after.cols && !sameLook(before.at(r, end), after.at(r, end))) ++end;

            if (firstRun) {
                // Generous: the pen already holds the first run's colours.
                const Cell& first = after.at(r, c);
                pen = {foreground(first), background(first), first.bold, first.blink, first.reverse, first.underline};
                firstRun = false;
            }
            // Getting there: a cursor move, or on the same row rewriting the
            // few unchanged cells in between.
            std::size_t move = moveCost(row, col, r, c);
            if (r == row && c > col && c - col <= 3) {
                Pen gapPen = pen;
                std::size_t rewrite = 0;
                for (int k = col; k < c; ++k) rewrite += penCost(gapPen, after.at(r, k)) + utf8Length(after.at(r, k).glyph);
                if (rewrite < move) {
                    move = rewrite;
                    pen = gapPen;
                }
            }
            cost += move;

            // Everything from here to the end of the row blank afterwards: one
            // erase to the end of the line takes this run and the rest of the row.
            if (blankFrom(r, c)) {
                Pen erasePen = pen;
                const std::size_t erase = penCost(erasePen, after.at(r, c)) + 3;
                std::size_t written = 0;
                Pen writtenPen = pen;
                for (int k = c; k < end; ++k) written += penCost(writtenPen, after.at(r, k)) + 1;
                bool moreOnRow = false;
                for (int k = end; k <= after.cols; ++k) moreOnRow = moreOnRow || !sameLook(before.at(r, k), after.at(r, k));
                if (erase < written || moreOnRow) {
                    cost += erase;
                    pen = erasePen;
                    row = r;
                    col = c;  // erasing leaves the cursor where it was
                    break;
                }
            }

            bool allBlank = true;
            for (int k = c; k < end; ++k) allBlank = allBlank && blank(after.at(r, k)) && !after.at(r, k).underline;
            std::size_t written = 0;
            Pen writtenPen = pen;
            for (int k = c; k < end; ++k) written += penCost(writtenPen, after.at(r, k)) + utf8Length(after.at(r, k).glyph);
            if (allBlank) {
                // Erasing n characters in place takes the pen's background.
                Pen erasePen = pen;
                const std::size_t erase = penCost(erasePen, after.at(r, c)) + 3 + digits(end - c);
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
    if (after.cursorVisible) cost += moveCost(row, col, after.cursorRow, after.cursorCol);
    if (after.cursorVisible != before.cursorVisible) cost += 6;
    return cost;
}

}  // namespace corvane::bench
