// Taking the terminal over at start and handing it back at the end.
#include <algorithm>

#include "terminal/cursor_moves.h"
#include "terminal/glyphs.h"
#include "terminal/painter.h"
#include "terminal/renderer.h"
#include "terminal/terminfo_text.h"

namespace corvane {

namespace {

// The Linux console's bell: ESC [ 10 ; Hz ] and ESC [ 11 ; ms ]; the setting
// stays with that console, so the defaults come back at the end.
constexpr const char* linuxBellSetUp = "\x1b[10;800]\x1b[11;250]";
constexpr const char* linuxBellDefaults = "\x1b[10]\x1b[11]";

}  // namespace

std::string takeOverSequence(const Capabilities& caps) {
    std::string out = sendable(caps.smcup) + sendable(caps.enacs) + sendable(caps.smkx);
    // cnorm's settings but the showing, then the cursor hidden: from here on
    // hiding and showing it take only ESC [ ? 25 l and ESC [ ? 25 h.
    if (switchesCursorByDectcem(caps)) {
        std::string cnorm = sendable(caps.cnorm);
        out += cnorm.erase(cnorm.find(showOnly), showOnly.size());
        out += hideOnly;
    } else {
        out += sendable(caps.civis);
    }
    if (caps.linuxConsole) out += linuxBellSetUp;
    return out;
}

namespace {

// Attributes, character set, keypad and screen as the terminal had them.
std::string modesBack(const Capabilities& caps) {
    std::string out = sendable(caps.sgr0);
    if (!caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) == std::string::npos) out += sendable(caps.rmacs);
    return out + sendable(caps.rmkx) + sendable(caps.rmcup);
}

}  // namespace

std::string suspendSequence(const Capabilities& caps) {
    std::string out = modesBack(caps) + sendable(caps.cnorm);
    if (caps.linuxConsole) out += linuxBellDefaults;
    return out;
}

std::string handBackSequence(const Capabilities& caps, const Screen& last, TerminalSize size) {
    std::string out = modesBack(caps);

    // The last picture again on the normal screen, so that it stays readable
    // after the program has ended: the part that fits, each row ending in a
    // reset so the shell's own output has its colours.
    const std::array<Glyph, 256>& glyphs = glyphTable(caps);
    Painter p(caps, glyphs, size, DrawingState{}, std::nullopt);
    p.out += caps.clear.empty() ? std::string("\x1b[H\x1b[2J") : sendable(caps.clear);
    const int rows = std::clamp(size.rows, 0, Screen::rows);
    const int cols = std::clamp(size.cols, 0, Screen::cols);
    for (int r = 1; r <= rows; ++r) {
        p.out += cursorMove(caps, std::nullopt, Position{r, 1});
        p.cursor = Position{r, 1};
        // Writing the bottom-right cell of a terminal that wraps at once
        // would scroll it: it goes in by an insertion, or not at all.
        const bool cornerScrolls = p.cornerScrolls() && r == size.rows && cols == size.cols;
        for (int c = 1; c <= cols - (cornerScrolls ? 1 : 0); ++c) p.put(last.at(r, c));
        if (cornerScrolls && p.cornerInsertable()) p.putCorner(last.at(r, cols - 1), last.at(r, cols));
        resetPen(p.out, p.drawing, caps);
        if (p.drawing.charset != Charset::Normal && p.lineDrawingUsed) p.useCharset(false);
    }
    out += p.out;
    if (rows > 0 && cols > 0) {
        const Position cursor = last.cursor();
        out += cursorMove(caps, std::nullopt, Position{std::min(cursor.row, rows), std::min(cursor.col, cols)});
        out += sendable(caps.cnorm);
        // The shell's prompt starts a row of its own.
        if (cursor.col != 1) out += "\r\n";
    } else {
        out += sendable(caps.cnorm);
    }
    if (caps.linuxConsole) out += linuxBellDefaults;
    return out;
}

}  // namespace corvane
