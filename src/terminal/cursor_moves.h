#pragma once

// The cheapest bytes that move the cursor from one cell to another.

#include <cstddef>
#include <optional>
#include <string>

#include "console/screen.h"
#include "terminal/terminal_description.h"

namespace corvane {

// The shortest of: the absolute move (cup, or home for the top-left cell);
// relative moves up, down, left and right (cuu/cud/cub/cuf, their one-cell
// forms repeated, vpa/hpa); and CR with line feeds down from column 1.
// `from` is nullopt where the cursor's place is not known: then only an
// absolute move will do. Rows and columns from 1. Every way is priced on
// the capabilities' forms and only the one chosen is formatted; the first
// of those that cost the same wins, in the order above.
//
// A line feed is used only where the cursor ends in column 1: whether the
// tty turns it into CR LF is then of no account.
void appendCursorMove(std::string& out, const TerminalDescription& d, std::optional<Position> from, Position to);
std::size_t cursorMoveSize(const TerminalDescription& d, std::optional<Position> from, Position to);
std::string cursorMove(const TerminalDescription& d, std::optional<Position> from, Position to);
// A size that no move to the right along a row is shorter than: the least
// that cup, cuf, cuf1 or hpa can send, since every way of making such a
// move sends one of them.
std::size_t shortestMoveRight(const TerminalDescription& d);

}  // namespace corvane
