#include "terminal/renderer_terminals.h"

#include "terminal/cursor_moves.h"

namespace corvane::test {

namespace {

// What xterm-likes share.
Capabilities ecma48() {
    Capabilities c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.clear = "\x1b[H\x1b[2J";
    c.el = "\x1b[K";
    c.ech = "\x1b[%p1%dX";
    c.home = "\x1b[H";
    c.cr = "\r";
    c.cuf = "\x1b[%p1%dC";
    c.cuf1 = "\x1b[C";
    c.cub = "\x1b[%p1%dD";
    c.cub1 = "\b";
    c.cuu = "\x1b[%p1%dA";
    c.cuu1 = "\x1b[A";
    c.cud = "\x1b[%p1%dB";
    c.cud1 = "\n";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.ind = "\n";
    c.sgr0 = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.blink = "\x1b[5m";
    c.rev = "\x1b[7m";
    c.smacs = "\x1b(0";
    c.rmacs = "\x1b(B";
    c.acsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.civis = "\x1b[?25l";
    c.cnorm = "\x1b[?12l\x1b[?25h";
    c.smcup = "\x1b[?1049h\x1b[22;0;0t";
    c.rmcup = "\x1b[?1049l\x1b[23;0;0t";
    c.smkx = "\x1b[?1h\x1b=";
    c.rmkx = "\x1b[?1l\x1b>";
    c.bel = "\a";
    c.bce = true;
    c.am = true;
    c.xenl = true;
    c.standardColours = true;
    c.utf8 = true;
    return c;
}

const char* const setaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
const char* const setab256 = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
const char* const vt100Acsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

// What loadCapabilities derives from the strings.
Capabilities derived(Capabilities c) {
    c.ansiMoves = hasAnsiMoves(c);
    return c;
}

}  // namespace

Capabilities xterm256color() {
    Capabilities c = ecma48();
    c.setaf = setaf256;
    c.setab = setab256;
    c.colours = ColourDepth::Sixteen;
    return derived(c);
}

Capabilities xterm() {
    Capabilities c = ecma48();
    c.setaf = "\x1b[3%p1%dm";
    c.setab = "\x1b[4%p1%dm";
    c.colours = ColourDepth::Eight;
    return derived(c);
}

Capabilities linuxConsole() {
    Capabilities c = xterm();
    c.clear = "\x1b[H\x1b[J";
    c.civis = "\x1b[?25l\x1b[?1c";
    c.cnorm = "\x1b[?25h\x1b[?0c";
    c.sgr0 = "\x1b[m\x0f";
    c.smacs = "\x0e";
    c.rmacs = "\x0f";
    c.enacs = "\x1b)0";
    c.acsc = vt100Acsc;
    c.smcup = c.rmcup = c.smkx = c.rmkx = "";
    c.linuxConsole = true;
    return derived(c);
}

Capabilities tmux256color() {
    Capabilities c = xterm256color();
    c.bce = false;
    c.ech = "";
    c.clear = "\x1b[H\x1b[J";
    c.cnorm = "\x1b[34h\x1b[?25h";
    c.cuu1 = "\x1bM";
    c.sgr0 = "\x1b[m\x0f";
    c.smacs = "\x0e";
    c.rmacs = "\x0f";
    c.enacs = "\x1b(B\x1b)0";
    c.acsc = vt100Acsc;
    c.smcup = "\x1b[?1049h";
    c.rmcup = "\x1b[?1049l";
    return derived(c);
}

Capabilities rxvtUnicode() {
    Capabilities c = ecma48();
    c.setaf = "\x1b[38;5;%p1%dm";
    c.setab = "\x1b[48;5;%p1%dm";
    c.sgr0 = "\x1b[m\x1b(B";
    c.acsc = "+C,D-A.B0E``aaffgghFiGjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.smcup = "\x1b[?1049h";
    c.rmcup = "\x1b[r\x1b[?1049l";
    c.smkx = "\x1b=";
    c.rmkx = "\x1b>";
    c.colours = ColourDepth::Sixteen;
    c.standardColours = false;
    return derived(c);
}

Capabilities ansi() {
    Capabilities c = xterm();
    c.bce = false;
    c.xenl = false;
    c.clear = "\x1b[H\x1b[J";
    c.cub1 = "\x1b[D";
    c.cud1 = "\x1b[B";
    c.ich = "\x1b[%p1%d@";
    c.sgr0 = "\x1b[0;10m";
    c.smacs = "\x1b[11m";
    c.rmacs = "\x1b[10m";
    // Most of its alternate set is the PC's own bytes and control codes.
    c.acsc = "+\020,\021-\030.\0310\333`\004a\261f\370g\361h\260j\331k\277l\332m\300n\305o~p\304q\304r\304s_t\303"
             "u\264v\301w\302x\263y\363z\362{\343|\330}\234~\376";
    c.civis = c.cnorm = c.smcup = c.rmcup = c.smkx = c.rmkx = "";
    return derived(c);
}

Capabilities vt220() {
    Capabilities c = ecma48();
    c.bce = false;
    c.clear = "\x1b[H\x1b[J";
    c.hpa = c.vpa = "";
    c.ind = "\x1b" "D";
    c.sgr0 = "\x1b[m\x1b(B";
    c.smacs = "\x1b(0$<2>";
    c.rmacs = "\x1b(B$<4>";
    c.enacs = "\x1b)0";
    c.acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
    c.cnorm = "\x1b[?25h";
    c.smcup = c.rmcup = c.smkx = "";
    c.colours = ColourDepth::None;
    return derived(c);
}

std::vector<NamedTerminal> everyTerminal() {
    return {{"xterm-256color", xterm256color()}, {"xterm", xterm()},     {"linux", linuxConsole()},
            {"tmux-256color", tmux256color()},   {"rxvt-unicode", rxvtUnicode()}, {"ansi", ansi()},
            {"vt220", vt220()}};
}

}  // namespace corvane::test
