// Painting: the screen model's cells and cursor onto the terminal, through
// the pad, and the colours they are painted in.
#include <algorithm>
#include <array>

#include "curses_terminal.h"

namespace corvane {

namespace {

// The text colours are numbered as on the PC (1 blue, 4 red); terminals
// number them the other way round.
constexpr std::array<short, 8> dosToTerminal = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

short CursesHost::Terminal::terminalColour(int dos) const {
    const short base = dosToTerminal[static_cast<std::size_t>(dos & 7)];
    return (dos & 8) != 0 && colourMode == ColourMode::sixteen ? static_cast<short>(base + 8) : base;
}

short CursesHost::Terminal::pairFor(Colour c) {
    if (colourMode == ColourMode::none) return 0;
    const int fg = c.fg & (colourMode == ColourMode::sixteen ? 15 : 7);
    const int bg = c.bg & 7;
    // Pair 0: bright white on black with sixteen colours (see open()), white
    // on black (bold for bright) with eight.
    if (bg == 0 && fg == (colourMode == ColourMode::sixteen ? 15 : 7)) return 0;
    const auto slot = static_cast<std::size_t>(bg * 16 + fg);
    if (!pairMade[slot]) {
        pairMade[slot] = true;
        if (nextPair < COLOR_PAIRS && init_pair(nextPair, terminalColour(fg), terminalColour(bg)) == OK) {
            pairs[slot] = nextPair++;
        }
    }
    return pairs[slot];
}

attr_t CursesHost::Terminal::attributesFor(Colour c) const {
    attr_t a = A_NORMAL;
    if (c.fg >= 16) a |= A_BLINK;
    if ((c.fg & 8) != 0 && colourMode != ColourMode::sixteen) a |= A_BOLD;
    if (colourMode == ColourMode::none && c.bg != 0) a |= A_REVERSE;
    return a;
}

void CursesHost::Terminal::copyCells(const Screen& s) {
    for (int row = 1; row <= Screen::rows; ++row) {
        std::array<cchar_t, Screen::cols> line{};
        for (int col = 1; col <= Screen::cols; ++col) {
            const Cell& cell = s.at(row, col);
            const Glyph& g = glyphs[cell.ch];
            const wchar_t text[2] = {g.wc, L'\0'};
            setcchar(&line[static_cast<std::size_t>(col - 1)], text, g.attr | attributesFor(cell.colour),
                     pairFor(cell.colour), nullptr);
        }
        // Whole rows, placed without moving the cursor: no wrapping, and the
        // bottom-right cell is no special case.
        mvwadd_wchnstr(pad, row - 1, 0, line.data(), Screen::cols);
    }
}

void CursesHost::Terminal::setCursor(int state) {
    if (state == cursorState) return;
    curs_set(state);
    cursorState = state;
}

void CursesHost::Terminal::present(const Screen& s) {
    const bool cellsStale = model != &s || s.version() != shownVersion;
    if (!cellsStale && !repaintAll && s.cursor() == shownCursor && s.cursorVisible() == shownCursorVisible) return;
    if (cellsStale) copyCells(s);
    model = &s;
    shownVersion = s.version();
    shownCursor = s.cursor();
    shownCursorVisible = s.cursorVisible();

    // Hidden before the update and shown after it, so it never flashes
    // anywhere but its place.
    if (!s.cursorVisible()) setCursor(0);
    wmove(pad, s.cursor().row - 1, s.cursor().col - 1);
    if (repaintAll) clearok(curscr, TRUE);
    repaintAll = false;
    // A smaller window shows the top-left part.
    const int rows = std::min(LINES, Screen::rows);
    const int cols = std::min(COLS, Screen::cols);
    if (rows > 0 && cols > 0) pnoutrefresh(pad, 0, 0, 0, 0, rows - 1, cols - 1);
    doupdate();
    if (s.cursorVisible()) setCursor(1);
}

void CursesHost::Terminal::repaint() {
    repaintAll = true;
    if (model != nullptr) present(*model);
}

}  // namespace corvane
