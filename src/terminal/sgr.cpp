#include "terminal/sgr.h"

#include <array>
#include <span>
#include <string_view>

#include "terminal/ecma48_sgr.h"

namespace corvane {

namespace {

// There is no standard way to end bold, blink or reverse alone in terminfo:
// a reset ends them all. A reset may also end the line-drawing set (xterm's
// sgr0 holds rmacs); where that is not certain the set is taken as unknown.
void afterReset(DrawingState& state, const TerminalDescription& d, bool viaSgr0) {
    state.pen = Pen{};
    if (state.charset == Charset::LineDrawing)
        state.charset = viaSgr0 && d.sgr0EndsLineDrawing ? Charset::Normal : Charset::Unknown;
}

}  // namespace

void resetPen(std::string& out, DrawingState& state, const TerminalDescription& d) {
    if (d.standardSgr)
        ecma48::appendSgr(out, {});  // no parameter is a reset
    else
        d.sgr0.appendTo(out);
    afterReset(state, d, !d.standardSgr);
}

void setPen(std::string& out, DrawingState& state, const Pen& want, bool blank, const TerminalDescription& d) {
    const bool reset = !state.pen || (state.pen->reverse && !want.reverse) ||
                       (!blank && ((state.pen->bold && !want.bold) || (state.pen->blink && !want.blink)));
    Pen now = reset ? Pen{} : *state.pen;
    const bool setBold = !blank && want.bold && !now.bold;
    const bool setBlink = !blank && want.blink && !now.blink;
    const bool setReverse = want.reverse && !now.reverse;
    const bool setFg = !blank && want.fg >= 0 && want.fg != now.fg;
    const bool setBg = want.bg >= 0 && want.bg != now.bg;

    if (d.standardSgr) {
        std::array<std::string_view, 6> params;
        std::size_t n = 0;
        if (reset) params[n++] = ecma48::reset;
        if (setBold) params[n++] = ecma48::bold;
        if (setBlink) params[n++] = ecma48::blink;
        if (setReverse) params[n++] = ecma48::reverse;
        if (setFg) params[n++] = ecma48::foreground[static_cast<std::size_t>(want.fg)];
        if (setBg) params[n++] = ecma48::background[static_cast<std::size_t>(want.bg)];
        if (n == 0) return;
        // A reset alone goes as ESC [ m.
        ecma48::appendSgr(out, std::span(params).first(reset && n == 1 ? 0 : n));
        if (reset) afterReset(state, d, false);
    } else {
        if (reset) {
            d.sgr0.appendTo(out);
            afterReset(state, d, true);
        }
        if (setBold) d.bold.appendTo(out);
        if (setBlink) d.blink.appendTo(out);
        if (setReverse) d.rev.appendTo(out);
        if (setFg) out += d.foregrounds[static_cast<std::size_t>(want.fg)];
        if (setBg) out += d.backgrounds[static_cast<std::size_t>(want.bg)];
    }
    if (setBold) now.bold = true;
    if (setBlink) now.blink = true;
    if (setReverse) now.reverse = true;
    if (setFg) now.fg = want.fg;
    if (setBg) now.bg = want.bg;
    state.pen = now;
}

}  // namespace corvane
