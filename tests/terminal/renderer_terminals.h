#pragma once

// Terminals' capabilities made by hand, as terminfo describes them on
// Debian 12 (infocmp), so the renderer's tests need no terminfo database.

#include <string>
#include <vector>

#include "terminal/capabilities.h"

namespace corvane::test {

Capabilities xterm256color();  // sixteen colours, bce, am + xenl, standard SGR
Capabilities xterm();          // eight colours: bright as bold
Capabilities linuxConsole();   // eight colours, SO/SI line drawing, no alternate screen
Capabilities tmux256color();   // no bce, no ech
Capabilities rxvtUnicode();    // setaf is 38;5;n for every colour: not the standard form
Capabilities ansi();           // am without xenl, no bce, no civis
Capabilities vt220();          // monochrome

struct NamedTerminal {
    std::string name;
    Capabilities caps;
};
// Every terminal above.
std::vector<NamedTerminal> everyTerminal();

}  // namespace corvane::test
