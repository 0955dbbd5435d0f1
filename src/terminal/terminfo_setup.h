#pragma once

// The terminal's description from the terminfo database: read once, when
// the program checks that it can run.

#include <string>
#include <vector>

#include "terminal_keys.h"

namespace corvane {

// Reads the description of $TERM for standard output, unless that has been
// done. False, with `why` in one line, for a type that is not known or that
// cannot address the cursor.
bool setUpTerminfo(std::string& why);

// The terminal's own key strings that begin with ESC; the others (Backspace
// as DEL or Ctrl+H) are single characters, which decode as themselves.
std::vector<KeyString> terminfoKeyStrings();

}  // namespace corvane
