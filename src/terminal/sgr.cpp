#include "terminal/sgr.h"

#include <array>

#include "terminal/terminfo_text.h"

namespace corvane {

namespace {

constexpr std::array<int, 8> dosToTerminal = {0, 4, 2, 6, 1, 5, 3, 7};

// There is no standard way to end bold, blink or reverse alone in terminfo:
// a reset ends them all. A reset may also end the line-drawing set (xterm's
// sgr0 holds rmacs); where that is not certain the set is taken as unknown.
void afterReset(DrawingState& state, const Capabilities& caps, bool viaSgr0) {
    state.pen = Pen{};
    if (state.charset == Charset::LineDrawing) {
        const bool endsLineDrawing =
            viaSgr0 && !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos;
        state.charset = endsLineDrawing ? Charset::Normal : Charset::Unknown;
    }
}

}  // namespace

Pen penFor(const Capabilities& caps, Colour colour) {
    const int fg = colour.fg & 15;
    const int bg = colour.bg & 7;
    Pen pen;
    pen.blink = colour.fg >= 16 && !caps.blink.empty();
    switch (caps.colours) {
        case ColourDepth::Sixteen:
            pen.fg = dosToTerminal[fg & 7] + (fg & 8);
            pen.bg = dosToTerminal[bg];
            break;
        case ColourDepth::Eight:
            pen.fg = dosToTerminal[fg & 7];
            pen.bg = dosToTerminal[bg];
            pen.bold = (fg & 8) != 0 && !caps.bold.empty();
            break;
        case ColourDepth::None:
            pen.bold = (fg & 8) != 0 && !caps.bold.empty();
            pen.reverse = bg != 0 && !caps.rev.empty();
            break;
    }
    return pen;
}

void resetPen(std::string& out, DrawingState& state, const Capabilities& caps) {
    out += caps.standardColours ? std::string("\x1b[m") : sendable(caps.sgr0);
    afterReset(state, caps, !caps.standardColours);
}

void setPen(std::string& out, DrawingState& state, const Pen& want, bool blank, const Capabilities& caps) {
    const bool reset = !state.pen || (state.pen->reverse && !want.reverse) ||
                       (!blank && ((state.pen->bold && !want.bold) || (state.pen->blink && !want.blink)));
    Pen now = reset ? Pen{} : *state.pen;
    const bool setBold = !blank && want.bold && !now.bold;
    const bool setBlink = !blank && want.blink && !now.blink;
    const bool setReverse = want.reverse && !now.reverse;
    const bool setFg = !blank && want.fg >= 0 && want.fg != now.fg;
    const bool setBg = want.bg >= 0 && want.bg != now.bg;

    if (caps.standardColours) {
        std::string params;
        const auto add = [&params](const std::string& p) {
            if (!params.empty()) params += ';';
            params += p;
        };
        if (reset) add("0");
        if (setBold) add("1");
        if (setBlink) add("5");
        if (setReverse) add("7");
        if (setFg) add(want.fg < 8 ? "3" + std::to_string(want.fg) : "9" + std::to_string(want.fg - 8));
        if (setBg) add("4" + std::to_string(want.bg));
        if (params.empty()) return;
        out += params == "0" ? std::string("\x1b[m") : "\x1b[" + params + "m";
        if (reset) afterReset(state, caps, false);
    } else {
        if (reset) {
            out += sendable(caps.sgr0);
            afterReset(state, caps, true);
        }
        if (setBold) out += sendable(caps.bold);
        if (setBlink) out += sendable(caps.blink);
        if (setReverse) out += sendable(caps.rev);
        if (setFg) out += sendable(caps.setaf, want.fg);
        if (setBg) out += sendable(caps.setab, want.bg);
    }
    if (setBold) now.bold = true;
    if (setBlink) now.blink = true;
    if (setReverse) now.reverse = true;
    if (setFg) now.fg = want.fg;
    if (setBg) now.bg = want.bg;
    state.pen = now;
}

}  // namespace corvane
