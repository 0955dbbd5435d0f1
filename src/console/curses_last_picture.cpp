// The picture left behind: the screen's last state written with the
// terminal's own capabilities, for its normal screen once ncurses is done.
#include <algorithm>
#include <optional>
#include <string>

#include "curses_terminal.h"

// term.h defines a macro for every terminfo capability name; it stays last.
#include <term.h>

namespace corvane {

namespace {

// tputs takes a bare function pointer with no user argument, so the destination string is passed
// through this variable. It is valid only while lastPicture runs, which must therefore not be
// entered twice at once.
std::string* sinkTarget = nullptr;
int sinkChar(int c) {
    sinkTarget->push_back(static_cast<char>(c));
    return c;
}

}  // namespace

// tigetstr returns null for an absent capability and -1 for a name that is not a string
// capability; both become null here.
const char* capability(const char* name) {
    const char* s = tigetstr(name);
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

std::string CursesHost::Terminal::lastPicture(const Screen& s) {
    std::string out;
    const char* cup = capability("cup");
    if (cup == nullptr) return out;  // terminalUsable refuses such a terminal
    sinkTarget = &out;
    const auto put = [](const char* sequence) {
        // Absent capabilities are skipped, so callers need not test each one.
        if (sequence != nullptr) tputs(sequence, 1, sinkChar);
    };
    const char* sgr0 = capability("sgr0");
    const char* setaf = capability("setaf");
    const char* setab = capability("setab");
    const char* smacs = capability("smacs");
    const char* rmacs = capability("rmacs");
    const bool coloured = colourMode != ColourMode::none && setaf != nullptr && setab != nullptr;
    // Writing the bottom-right cell scrolls a terminal that wraps at once.
    const bool lastCellScrolls = tigetflag("am") == 1 && tigetflag("xenl") != 1;

    // A window smaller than the screen model shows only its top-left part; a larger one leaves the
    // remainder blank.
    const int rows = LINES > 0 ? std::min(LINES, Screen::rows) : Screen::rows;
    const int cols = COLS > 0 ? std::min(COLS, Screen::cols) : Screen::cols;
    if (const char* clear = capability("clear"))
        put(clear);
    else
        out += "\x1b[H\x1b[2J";
    for (int row = 1; row <= rows; ++row) {
        // cup counts from 0 while the model counts from 1. Addressing each row separately makes
        // newlines unnecessary and cancels any wrap from the row before.
        put(tiparm(cup, row - 1, 0));
        // Starts empty on each row, so the first cell always sends its colours again after the
        // reset that ended the previous row.
        std::optional<Colour> current;
        bool alternate = false;
        const int last = row == LINES && cols == COLS && lastCellScrolls ? cols - 1 : cols;
        for (int col = 1; col <= last; ++col) {
            const Cell& cell = s.at(row, col);
            const Glyph& g = glyphs[cell.ch];
            if (current != cell.colour) {
                // Attributes are cleared first because the next colour may lack bold or blink. The
                // reset may also leave the alternate character set, hence the flag is cleared with
                // it.
                put(sgr0);
                alternate = false;
                const attr_t a = attributesFor(cell.colour);
                if ((a & A_BOLD) != 0) put(capability("bold"));
                if ((a & A_BLINK) != 0) put(capability("blink"));
                if ((a & A_REVERSE) != 0) put(capability("rev"));
                if (coloured) {
                    // Foreground 28 is reduced to 12 with sixteen colours and to 4 with eight.
                    put(tiparm(setaf, terminalColour(cell.colour.fg & (colourMode == ColourMode::sixteen ? 15 : 7))));
                    put(tiparm(setab, terminalColour(cell.colour.bg & 7)));
                }
                current = cell.colour;
            }
            // Must follow the colour change, whose reset could undo a switch made earlier.
            if (g.alternate != alternate) {
                put(g.alternate ? smacs : rmacs);
                alternate = g.alternate;
            }
            out += g.text;
        }
        if (alternate) put(rmacs);
        put(sgr0);
    }
    const Position cursor = s.cursor();
    // The cursor is clamped to the visible part: row 23 in a 20-row window is sent as 19, the last
    // line counted from 0.
    put(tiparm(cup, std::min(cursor.row, rows) - 1, std::min(cursor.col, cols) - 1));
    put(capability("cnorm"));
    sinkTarget = nullptr;
    return out;
}

}  // namespace corvane
