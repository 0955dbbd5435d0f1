#pragma once

#include <cstddef>

#include "support/pty/emulated_terminal.h"

namespace corvane::bench {

// What the bound knows of the terminal, from its terminfo entry.
struct BoundTerminal {
    int colours = 256;  // `colors`; 0 for a monochrome terminal
    bool bce = true;    // erasing paints the current background
    bool ech = true;    // it can erase characters in place
};

// The fewest bytes an ideal writer, knowing the terminal's state exactly,
// would need to turn screen `before` into screen `after` on an
// xterm-compatible terminal:
//   - every changed cell written once (its UTF-8 bytes); a run of cells that
//     all become blank may instead be erased in place ("ESC[nX", where the
//     terminal has it), and where the row is blank from a run to its end one
//     "ESC[K" takes the rest of the row, whichever is shorter;
//   - one cursor move before each run of changed cells that does not start
//     where the last one ended: the shortest of "ESC[r;cH" (its defaults
//     left out); a move up or down ("ESC[nA", "ESC[nB", ESC M for one row
//     up, "ESC[rd") with one left or right ("ESC[nC", "ESC[nD", backspaces,
//     "ESC[cG", CR to column 1); CR, line feeds down and a move right from
//     column 1; or rewriting up to eight unchanged cells in between;
//   - one SGR sequence each time the colour or attributes of the written
//     cells change, listing only what changes (the first run is taken to
//     find the right colours set already); a blank's foreground is free;
//   - at the end, the cursor moved (or the cells on its way rewritten) to
//     where `after` shows it and its visibility switched
//     ("ESC[?25h"/"ESC[?25l"), where those differ.
// Cells compare by character, colours and attributes, with an unwritten
// cell equal to a blank. Where erasing paints the current background (bce),
// the default background counts as black, as the program paints everything
// on black; where it does not, an erase gives the default background, and
// black cells must be written.
//
// Colours are counted at the terminal's colour depth (`colours`, its
// terminfo `colors`): with 16 or more a bright foreground is one parameter
// ("9n"); with 8 it can only be shown as its dim colour in bold, so the
// bound counts "3n" and, where bold changes, "1" to set it or "22" to end it
// (the cheapest way, which xterm and the Linux console both understand,
// though terminfo has no string for it: a writer that knows only terminfo
// must reset with "0" and set its colours again).
std::size_t outputLowerBound(const pty::Snapshot& before, const pty::Snapshot& after, const BoundTerminal& terminal);

}  // namespace corvane::bench
