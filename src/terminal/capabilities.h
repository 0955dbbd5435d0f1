#pragma once

// What a terminal can do and how to say it, read once from terminfo. The
// renderer sees only this value, so it can be tested with any terminal's
// capabilities made by hand.

#include <string>

namespace corvane {

enum class ColourDepth {
    None,     // monochrome (vt220, vt100)
    Eight,    // colours 0-7; bright foregrounds as bold
    Sixteen,  // colours 8-15 exist (256-colour and 88-colour terminals)
};

struct Capabilities {
    // String capabilities as terminfo holds them (empty when missing), with
    // padding and parameters not yet applied.
    std::string cup, clear, el, ech, home, cr, cuf, cuf1, cub, cub1, cuu, cuu1, cud, cud1, hpa, vpa, ind;
    std::string sgr0, setaf, setab, bold, blink, rev, smacs, rmacs, acsc, enacs;
    std::string civis, cnorm, smcup, rmcup, smkx, rmkx, bel;
    std::string ich, ich1;  // inserting characters: how the bottom-right cell is written where writing it scrolls
    bool bce = false;   // erasing paints the current background
    bool am = false;    // automatic margins
    bool xenl = false;  // the newline glitch: no wrap until the next character
    ColourDepth colours = ColourDepth::None;
    // setaf/setab/sgr0 are the standard ECMA-48 forms, so a colour change can
    // be sent as one combined SGR sequence.
    bool standardColours = false;
    // cup, home, cr and the relative and one-axis moves are xterm's (ESC [
    // row ; col H, ESC [ n C, BS, LF...), so a move can be priced without
    // formatting every candidate.
    bool ansiMoves = false;
    bool linuxConsole = false;  // TERM=linux*: the bell is set up at take-over
    bool utf8 = false;          // the locale's character set is UTF-8
};

// The capabilities of the terminal that setupterm() set up last.
Capabilities loadCapabilities(bool utf8Locale, bool linuxConsole);

// Whether sgr0, bold, blink, rev and (for a colour terminal) setaf/setab are
// the standard ECMA-48 forms, so that one combined SGR sequence may stand for
// several of them: what loadCapabilities decides for `standardColours`.
bool hasStandardSgr(const Capabilities& caps);

}  // namespace corvane
