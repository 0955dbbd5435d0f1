#pragma once

// The terminal's description from the terminfo database: read once, when
// the program checks that it can run.

#include <optional>
#include <vector>

#include "terminal/terminal_keys.h"
#include "terminal/terminal_problem.h"

namespace corvane {

// Reads the description of $TERM for standard output, unless that has been
// done. The problem, for a type that is not known or that cannot address
// the cursor.
std::optional<TerminalProblem> setUpTerminfo();

// The terminal's own key strings that begin with ESC; the others (Backspace
// as DEL or Ctrl+H) are single characters, which decode as themselves.
std::vector<KeyString> terminfoKeyStrings();

}  // namespace corvane
