#pragma once

#include <string>

#include "output_bound.h"

namespace corvane::bench {

// What the terminfo database says of a terminal type (tput), as the
// program sees it. Each throws std::runtime_error for a type that the
// system does not know.
//
// Its colours; 0 for a monochrome one.
int terminalColours(const std::string& term);
// What the output bound needs to know of it: colours, bce and ech.
BoundTerminal boundTerminal(const std::string& term);

// Whether the database has an entry for `term` even where TERMINFO points
// at the folder `terminfo` (libtinfo then looks in the system's folders
// too).
bool databaseHas(const std::string& term, const std::string& terminfo);

}  // namespace corvane::bench
