/*
 * Copies the terminfo entry currently set up into one plain value and derives from it how much the
 * renderer may assume. loadCapabilities reads strings and flags first, then settles the colour
 * depth, and only then asks hasStandardSgr and hasAnsiMoves, which judge the value filled in so
 * far. The terminfo calls read the library's global state, so the terminal must be set up before.
 * hasStandardSgr needs no such reads for the common colour strings, which it knows by their text.
 */
#include "terminal/capabilities.h"

#include <string_view>

#include "terminal/cursor_moves.h"
#include "terminal/terminfo_text.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

// tigetstr returns null for a capability the entry lacks and -1 for a name that is no string
// capability. Both become an empty string here, so the rest of the code has one test for
// "missing".
std::string text(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

// tigetflag gives -1 for a name that is no flag, which a plain conversion to bool would take as
// true.
bool flag(const char* name) { return tigetflag(name) == 1; }

// sgr0 as the standard "ESC [ m", possibly with the character-set resets
// that many entries add to it (ESC ( B, SI, SGR 10).
bool standardReset(std::string s) {
    for (std::string_view part : {std::string_view("\x1b(B"), std::string_view("\x0f")}) {
        for (std::size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
    }
    // An empty string matches none of these: a missing sgr0 is not standard, whereas a missing
    // bold, blink or rev passes in standardOrMissing.
    return s == "\x1b[m" || s == "\x1b[0m" || s == "\x1b[0;10m";
}

bool standardOrMissing(const std::string& capability, std::string_view standard) {
    return capability.empty() || sendable(capability) == standard;
}

// The texts of setaf/setab that the common entries have, known to give the
// standard sequences without asking tiparm: 24 calls at every start-up.
bool knownStandardColourTexts(const Capabilities& caps) {
    constexpr std::string_view setaf8 = "\x1b[3%p1%dm";
    constexpr std::string_view setab8 = "\x1b[4%p1%dm";
    constexpr std::string_view setaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    constexpr std::string_view setab256 = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    // The 256-colour texts serve either depth: colour 1 gives ESC [ 31 m, and colour 9 takes the
    // second branch, 9 - 8 = 1, for ESC [ 91 m.
    if (caps.setaf == setaf256 && caps.setab == setab256) return true;
    // The short texts would turn colour 9 into ESC [ 39 m, so they count as standard only where
    // colours stop at 7.
    return caps.colours == ColourDepth::Eight && caps.setaf == setaf8 && caps.setab == setab8;
}

bool standardColourStrings(const Capabilities& caps) {
    if (caps.colours == ColourDepth::None) return true;
    if (knownStandardColourTexts(caps)) return true;
    for (int n = 0; n < 8; ++n) {
        if (sendable(caps.setaf, n) != "\x1b[3" + std::to_string(n) + "m") return false;
        if (sendable(caps.setab, n) != "\x1b[4" + std::to_string(n) + "m") return false;
        if (caps.colours == ColourDepth::Sixteen && sendable(caps.setaf, n + 8) != "\x1b[9" + std::to_string(n) + "m")
            return false;
    }
    return true;
}

}  // namespace

bool hasStandardSgr(const Capabilities& caps) {
    return standardReset(sendable(caps.sgr0)) && standardOrMissing(caps.bold, "\x1b[1m") &&
           standardOrMissing(caps.blink, "\x1b[5m") && standardOrMissing(caps.rev, "\x1b[7m") &&
           standardColourStrings(caps);
}

Capabilities loadCapabilities(bool utf8Locale, bool linuxConsole) {
    Capabilities caps;
    caps.cup = text("cup");
    caps.clear = text("clear");
    caps.el = text("el");
    caps.ech = text("ech");
    caps.home = text("home");
    caps.cr = text("cr");
    caps.cuf = text("cuf");
    caps.cuf1 = text("cuf1");
    caps.cub = text("cub");
    caps.cub1 = text("cub1");
    caps.cuu = text("cuu");
    caps.cuu1 = text("cuu1");
    caps.cud = text("cud");
    caps.cud1 = text("cud1");
    caps.hpa = text("hpa");
    caps.vpa = text("vpa");
    caps.ind = text("ind");
    caps.sgr0 = text("sgr0");
    caps.setaf = text("setaf");
    caps.setab = text("setab");
    caps.bold = text("bold");
    caps.blink = text("blink");
    caps.rev = text("rev");
    caps.smacs = text("smacs");
    caps.rmacs = text("rmacs");
    caps.acsc = text("acsc");
    caps.enacs = text("enacs");
    caps.civis = text("civis");
    caps.cnorm = text("cnorm");
    caps.smcup = text("smcup");
    caps.rmcup = text("rmcup");
    caps.smkx = text("smkx");
    caps.rmkx = text("rmkx");
    caps.bel = text("bel");
    caps.ich = text("ich");
    caps.ich1 = text("ich1");
    caps.bce = flag("bce");
    caps.am = flag("am");
    caps.xenl = flag("xenl");
    const int colors = tigetnum("colors");
    // Colours need both strings whatever the number says. A missing number is negative and leaves
    // the default, None; 88 and 256 both become Sixteen.
    if (caps.setaf.empty() || caps.setab.empty())
        caps.colours = ColourDepth::None;
    else if (colors >= 16)
        caps.colours = ColourDepth::Sixteen;
    else if (colors >= 8)
        caps.colours = ColourDepth::Eight;
    // Has to follow the colour depth, which decides whether setaf and setab are checked at all and
    // up to which colour.
    caps.standardColours = hasStandardSgr(caps);
    caps.ansiMoves = hasAnsiMoves(caps);
    caps.linuxConsole = linuxConsole;
    caps.utf8 = utf8Locale;
    return caps;
}

}  // namespace corvane
