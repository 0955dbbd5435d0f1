#include "terminal/renderer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "console/size_notice.h"
#include "terminal/cursor_moves.h"
#include "terminal/glyphs.h"
#include "terminal/painter.h"
#include "terminal/terminfo_text.h"

namespace corvane {

namespace {

std::size_t indexOf(int row, int col) { return static_cast<std::size_t>((row - 1) * Screen::cols + (col - 1)); }

std::string clearing(const Capabilities& caps) {
    return caps.clear.empty() ? std::string("\x1b[H\x1b[2J") : sendable(caps.clear);
}

// Erasing paints the current background only with bce; a monochrome
// terminal's erase gives its one plain blank either way.
bool erases(const Capabilities& caps, const Pen& pen) {
    return !pen.reverse && (caps.bce || caps.colours == ColourDepth::None);
}

// Clears the terminal in the blank that most of the model's blanks are,
// with the pen of the first character drawn on that background, so the
// first frame starts with the colours it needs.
void clearFor(Painter& p, TerminalPicture& shown, const Screen& model, int rows, int cols) {
    std::array<int, 18> count{};  // by background -1..7 and reverse
    std::array<std::optional<Colour>, 18> example{};
    const auto key = [](const Pen& pen) { return static_cast<std::size_t>((pen.bg + 1) * 2 + (pen.reverse ? 1 : 0)); };
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const Cell& cell = model.at(r, c);
            if (!p.glyphs[cell.ch].blank()) continue;
            const std::size_t k = key(p.pen(cell.colour));
            ++count[k];
            if (!example[k]) example[k] = cell.colour;
        }
    }
    const auto most = static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin());
    const Colour blankColour = example[most].value_or(Colour{});
    const Pen blankPen = p.pen(blankColour);
    const bool known = erases(p.caps, blankPen);

    std::optional<Pen> first;
    for (int r = 1; r <= rows && !first && known; ++r) {
        for (int c = 1; c <= cols && !first; ++c) {
            const Cell& cell = model.at(r, c);
            const Pen pen = p.pen(cell.colour);
            if (!p.glyphs[cell.ch].blank() && sameBlank(pen, blankPen)) first = pen;
        }
    }
    if (known)
        setPen(p.out, p.drawing, first.value_or(blankPen), !first, p.caps);
    else
        resetPen(p.out, p.drawing, p.caps);
    p.out += clearing(p.caps);
    p.cursor = Position{1, 1};
    ++p.moves;
    shown.cells.fill(std::nullopt);
    if (known) {
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) shown.cells[indexOf(r, c)] = Cell{' ', blankColour};
    }
    shown.clearNeeded = false;
}

// Showing and hiding the cursor: cnorm and civis, or once cnorm's shape and
// blinking are in force, only the part of them that shows or hides it.
std::string cursorShowing(const Capabilities& caps, bool normalAlready) {
    if (normalAlready && switchesCursorByDectcem(caps)) return std::string(showOnly);
    return sendable(caps.cnorm);
}

std::string cursorHiding(const Capabilities& caps, bool normalAlready) {
    if (normalAlready && switchesCursorByDectcem(caps)) return std::string(hideOnly);
    return sendable(caps.civis);
}

}  // namespace

std::string render(TerminalPicture& shown, const Screen& screen, const Capabilities& caps, TerminalSize size) {
    const int rows = std::clamp(size.rows, 0, Screen::rows);
    const int cols = std::clamp(size.cols, 0, Screen::cols);
    if (rows == 0 || cols == 0) return {};
    // On the heap: a second screen on the stack would add its pages to every
    // frame's stack, though it is needed only while the window is too small.
    std::unique_ptr<Screen> noticed;
    if (tooSmall(size.rows, size.cols)) {
        noticed = std::make_unique<Screen>(withSizeNotice(screen, size.rows, size.cols));
    }
    const Screen& model = noticed ? *noticed : screen;
    const std::array<Glyph, 256>& glyphs = glyphTable(caps);
    Painter p(caps, glyphs, size, shown.drawing,
              shown.cursorKnown ? std::optional<Position>(shown.cursor) : std::nullopt);
    // With automatic margins and no newline glitch, writing the terminal's
    // bottom-right cell scrolls it: that cell is left to the end, where it
    // is put in by inserting a character, or never written without one.
    const bool cornerScrolls = p.cornerScrolls();
    const auto differs = [&](int r, int c) {
        const std::optional<Cell>& s = shown.cells[indexOf(r, c)];
        return !s || !p.looksSame(*s, model.at(r, c));
    };
    const bool cornerInserted = cornerScrolls && p.cornerInsertable() && differs(size.rows, size.cols);
    const auto needsWrite = [&](int r, int c) {
        if (cornerScrolls && r == size.rows && c == size.cols) return false;
        // The cell before the corner is written with it.
        if (cornerInserted && r == size.rows && c == size.cols - 1) return false;
        return differs(r, c);
    };
    const auto blankLike = [&](int r, int c, const Pen& pen) {
        const Cell& cell = model.at(r, c);
        return glyphs[cell.ch].blank() && sameBlank(p.pen(cell.colour), pen);
    };

    bool cleared = false;
    if (shown.clearNeeded) {
        clearFor(p, shown, model, rows, cols);
        cleared = true;
    }
    int firstRow = 0;
    int lastRow = 0;

    // Reaching a cell on the row ahead may be cheaper by writing again the
    // few unchanged cells in between, when they need no change of colours.
    const auto reach = [&](int r, int c) {
        if (p.cursor && p.cursor->row == r && p.cursor->col < c && c - p.cursor->col <= 4 && p.drawing.pen) {
            std::string gap;
            bool fits = true;
            for (int k = p.cursor->col; k < c && fits; ++k) {
                const Cell& cell = model.at(r, k);
                const Glyph& g = glyphs[cell.ch];
                const Pen& pen = p.pen(cell.colour);
                fits = p.charsetFits(g) && (g.blank() ? sameBlank(pen, *p.drawing.pen) : pen == *p.drawing.pen);
                gap += g.bytes;
            }
            if (fits && gap.size() <= cursorMove(caps, p.cursor, Position{r, c}).size()) {
                p.out += gap;
                p.cursor->col = c;
                return;
            }
        }
        p.moveTo(Position{r, c});
    };

    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols;) {
            if (!needsWrite(r, c)) {
                ++c;
                continue;
            }
            if (firstRow == 0) firstRow = r;
            lastRow = r;
            const Cell& cell = model.at(r, c);
            const Pen& pen = p.pen(cell.colour);
            if (glyphs[cell.ch].blank() && erases(caps, pen)) {
                // The rest of the row blank in this colour: one erase to the
                // end of the line, where that is shorter than writing the
                // changed cells (a move between runs counted as three bytes).
                bool tailBlank = !caps.el.empty();
                int changed = 0;
                int runs = 0;
                for (int k = c; k <= cols && tailBlank; ++k) {
                    tailBlank = blankLike(r, k, pen);
                    if (needsWrite(r, k)) {
                        if (k == c || !needsWrite(r, k - 1)) ++runs;
                        ++changed;
                    }
                }
                const std::string el = sendable(caps.el);
                if (tailBlank && el.size() <= static_cast<std::size_t>(changed + 3 * (runs - 1))) {
                    reach(r, c);
                    setPen(p.out, p.drawing, pen, true, caps);
                    p.out += el;
                    for (int k = c; k <= cols; ++k) shown.cells[indexOf(r, k)] = model.at(r, k);
                    break;
                }
                // A run of blanks in this colour: erased in place, then the
                // cursor moved past them, where that is shorter.
                int n = 0;
                while (c + n <= cols && needsWrite(r, c + n) && blankLike(r, c + n, pen)) ++n;
                if (!caps.ech.empty() && n > 4) {
                    const std::string ech = sendable(caps.ech, n);
                    const std::size_t past = c + n <= cols ? cursorMove(caps, Position{r, c}, Position{r, c + n}).size() : 0;
                    if (ech.size() + past < static_cast<std::size_t>(n)) {
                        reach(r, c);
                        setPen(p.out, p.drawing, pen, true, caps);
                        p.out += ech;
                        for (int k = c; k < c + n; ++k) shown.cells[indexOf(r, k)] = model.at(r, k);
                        c += n;
                        continue;
                    }
                }
            }
            reach(r, c);
            p.put(cell);
            shown.cells[indexOf(r, c)] = cell;
            ++c;
        }
    }
    if (cornerInserted && differs(size.rows, size.cols)) {
        if (firstRow == 0) firstRow = size.rows;
        lastRow = size.rows;
        p.putCorner(model.at(size.rows, size.cols - 1), model.at(size.rows, size.cols));
        shown.cells[indexOf(size.rows, size.cols - 1)] = model.at(size.rows, size.cols - 1);
        shown.cells[indexOf(size.rows, size.cols)] = model.at(size.rows, size.cols);
    }

    // Hidden before painting and shown after, so it never shows elsewhere;
    // but an edit of one run on the cursor's own row (an echoed key) is
    // written with the cursor left on, as typing would.
    std::string out;
    const Position target{std::min(model.cursor().row, rows), std::min(model.cursor().col, cols)};
    const bool painted = !p.out.empty();
    const bool typingLike = !cleared && firstRow == target.row && lastRow == target.row && p.moves <= 1;
    if (shown.cursorVisible && !caps.civis.empty() &&
        (!model.cursorVisible() || (painted && !typingLike))) {
        out += cursorHiding(caps, shown.cursorNormal);
        shown.cursorVisible = false;
    }
    // A terminal that cannot hide the cursor has it where the model keeps it.
    // The cells on the way are all as the model has them by now, so the
    // move may write a few of them again.
    if (model.cursorVisible() || caps.civis.empty()) {
        reach(target.row, target.col);
        p.cursor = target;
    }
    out += p.out;
    if (model.cursorVisible()) {
        if (!shown.cursorVisible) out += cursorShowing(caps, shown.cursorNormal);
        shown.cursorVisible = true;
        shown.cursorNormal = true;
    }
    shown.drawing = p.drawing;
    shown.cursorKnown = p.cursor.has_value();
    if (p.cursor) shown.cursor = *p.cursor;
    return out;
}

void forgetPicture(TerminalPicture& shown) { shown = TerminalPicture{}; }

bool switchesCursorByDectcem(const Capabilities& caps) {
    return sendable(caps.civis).find(hideOnly) != std::string::npos &&
           sendable(caps.cnorm).find(showOnly) != std::string::npos;
}

void noteTakeOver(TerminalPicture& shown, const Capabilities& caps) {
    shown.cursorVisible = caps.civis.empty();
    shown.cursorNormal = switchesCursorByDectcem(caps);
}

}  // namespace corvane
