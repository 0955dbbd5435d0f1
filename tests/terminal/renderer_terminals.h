#pragma once

// Terminals' descriptions for the renderer's tests, made without the
// terminfo database: the built-in entries where there is one (they hold
// what Debian 12's database says), the others written here as infocmp
// shows them.

#include <string>
#include <vector>

#include "terminal/glyphs.h"
#include "terminal/terminal_description.h"
#include "terminal/terminfo_entry.h"

namespace corvane::test {

TerminalDescription xterm256color();  // sixteen colours, bce, am + xenl, standard SGR
TerminalDescription xterm();          // eight colours: bright as bold
TerminalDescription linuxConsole();   // eight colours, SO/SI line drawing, no alternate screen
TerminalDescription tmux256color();   // no bce, no ech
TerminalDescription rxvtUnicode();    // setaf is 38;5;n for every colour: not the standard form
TerminalDescription ansi();           // am without xenl, no bce, no civis
TerminalDescription vt220();          // monochrome

// The entries those are described from, to change one before describing it.
TerminfoEntry ansiEntry();

struct NamedTerminal {
    std::string name;
    TerminalDescription description;
};
// Every terminal above.
std::vector<NamedTerminal> everyTerminal();

// The glyphs of a terminal in a UTF-8 locale, or in the process's locale
// (which the caller sets) where `utf8` is false.
GlyphTable glyphsOf(const TerminalDescription& d, bool utf8 = true);

// The entry of `term` in the terminfo database.
TerminfoEntry databaseEntryOf(const std::string& term);

}  // namespace corvane::test
