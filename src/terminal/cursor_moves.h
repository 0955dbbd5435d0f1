#pragma once

// The cheapest bytes that move the cursor from one cell to another.

#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/capabilities.h"

namespace corvane {

// The shortest of: the absolute move (cup, or home for the top-left cell);
// relative moves up, down, left and right (cuu/cud/cub/cuf, their one-cell
// forms repeated, vpa/hpa); and CR with line feeds down from column 1.
// `from` is nullopt where the cursor's place is not known: then only an
// absolute move will do. Rows and columns from 1.
//
// A line feed is used only where the cursor ends in column 1: whether the
// tty turns it into CR LF is then of no account.
//
// Where the terminal's moves are the ANSI ones (`ansiMoves`) the choice is
// priced by arithmetic, and only the move chosen is formatted; otherwise
// every candidate is made from the terminal's strings.
std::string cursorMove(const Capabilities& caps, std::optional<Position> from, Position to);

// The same choice made from the terminal's strings, whatever they are.
std::string cursorMoveFromStrings(const Capabilities& caps, std::optional<Position> from, Position to);

// Whether cup, home, cr, cuf/cuf1, cub/cub1, cuu/cuu1, cud/cud1, hpa and vpa
// are xterm's: what loadCapabilities decides for `ansiMoves`.
bool hasAnsiMoves(const Capabilities& caps);

}  // namespace corvane
