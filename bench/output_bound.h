#pragma once

#include <cstddef>

#include "support/pty/emulated_terminal.h"

namespace corvane::bench {

// The fewest bytes an ideal writer, knowing the terminal's state exactly,
// would need to turn screen `before` into screen `after` on an
// xterm-compatible terminal:
//   - every changed cell written once (its UTF-8 bytes); a run of cells that
//     all become blank may instead be erased in place ("ESC[nX"), and where
//     the row is blank from a run to its end one "ESC[K" takes the rest of
//     the row, whichever is shorter;
//   - one cursor move before each run of changed cells that does not start
//     where the last one ended: the shortest of "ESC[r;cH", "ESC[nC" on the
//     same row, CR and line feeds to column 1 below, or rewriting up to
//     three unchanged cells in between;
//   - one SGR sequence each time the colour or attributes of the written
//     cells change, listing only what changes (the first run is taken to
//     find the right colours set already); a blank's foreground is free;
//   - at the end, the cursor moved to where `after` shows it and its
//     visibility switched ("ESC[?25h"/"ESC[?25l"), where those differ.
// Cells compare by character, colours and attributes, with an unwritten
// cell equal to a blank and the default background equal to black, as the
// program paints everything on black.
//
// Colours are counted at the terminal's colour depth (`colours`, its
// terminfo `colors`): with 16 or more a bright foreground is one parameter
// ("9n"); with 8 it can only be shown as its dim colour in bold, so the
// bound counts "3n" and, where bold changes, "1" to set it or "22" to end it
// (the cheapest way, which xterm and the Linux console both understand,
// though terminfo has no string for it: a writer that knows only terminfo
// must reset with "0" and set its colours again).
std::size_t outputLowerBound(const pty::Snapshot& before, const pty::Snapshot& after, int colours);

}  // namespace corvane::bench
