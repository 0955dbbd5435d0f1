#include "terminal/hand_over.h"

#include <algorithm>

#include "terminal/painter.h"

namespace corvane {

namespace {

// The Linux console's bell: ESC [ 10 ; Hz ] and ESC [ 11 ; ms ]; the setting
// stays with that console, so the defaults come back at the end.
constexpr const char* linuxBellSetUp = "\x1b[10;800]\x1b[11;250]";
constexpr const char* linuxBellDefaults = "\x1b[10]\x1b[11]";

}  // namespace

std::string takeOverSequence(const TerminalDescription& d) {
    std::string out = d.smcup.bytes() + d.enacs.bytes() + d.smkx.bytes();
    // cnorm's settings but the showing, then the cursor hidden: from here on
    // hiding and showing it take only ESC [ ? 25 l and ESC [ ? 25 h.
    if (d.cursorByDectcem) {
        std::string cnorm = d.cnorm.bytes();
        out += cnorm.erase(cnorm.find(showOnly), showOnly.size());
        out += hideOnly;
    } else {
        d.civis.appendTo(out);
    }
    if (d.linuxConsole) out += linuxBellSetUp;
    return out;
}

void noteTakeOver(TerminalPicture& shown, const TerminalDescription& d) {
    shown.cursorVisible = !d.civis.present();
    shown.cursorNormal = d.cursorByDectcem;
}

namespace {

// Attributes, character set, keypad and screen as the terminal had them.
std::string modesBack(const TerminalDescription& d) {
    std::string out = d.sgr0.bytes();
    if (!d.sgr0EndsLineDrawing) d.rmacs.appendTo(out);
    d.rmkx.appendTo(out);
    d.rmcup.appendTo(out);
    return out;
}

}  // namespace

std::string suspendSequence(const TerminalDescription& d) {
    std::string out = modesBack(d);
    d.cnorm.appendTo(out);
    if (d.linuxConsole) out += linuxBellDefaults;
    return out;
}

std::string handBackSequence(const TerminalDescription& d, const GlyphTable& glyphs, const Screen& last,
                             TerminalSize size, bool newRow) {
    std::string out = modesBack(d);

    // The last picture again on the normal screen, so that it stays readable
    // after the program has ended: the part that fits, each row ending in a
    // reset so the shell's own output has its colours. It is written once:
    // every row starts with an absolute move, whatever the row before left.
    Painter p(d, glyphs, last, size, DrawingState{}, std::nullopt);
    p.clear();
    const int rows = std::clamp(size.rows, 0, Screen::rows);
    const int cols = std::clamp(size.cols, 0, Screen::cols);
    for (int r = 1; r <= rows; ++r) {
        p.forgetCursor();
        p.moveTo(Position{r, 1});
        // Writing the bottom-right cell of a terminal that wraps at once
        // would scroll it: it goes in by an insertion, or not at all.
        const bool cornerScrolls = p.cornerScrolls() && r == size.rows && cols == size.cols;
        p.putRun(r, 1, cols + 1 - (cornerScrolls ? 1 : 0));
        if (cornerScrolls && p.cornerInsertable()) p.putCorner();
        p.resetPen();
        p.endLineDrawing();
    }
    if (rows > 0 && cols > 0) {
        const Position cursor = last.cursor();
        p.forgetCursor();
        p.moveTo(Position{std::min(cursor.row, rows), std::min(cursor.col, cols)});
        out += p.take();
        d.cnorm.appendTo(out);
        if (newRow) out += "\r\n";
    } else {
        out += p.take();
        d.cnorm.appendTo(out);
    }
    if (d.linuxConsole) out += linuxBellDefaults;
    return out;
}

}  // namespace corvane
