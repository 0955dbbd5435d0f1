#pragma once

// The description of the terminal, read before the host takes it over.

#include "terminal/terminal_description.h"

namespace corvane {

// The description of $TERM: from the terminfo database, or where that has
// no entry for it, the built-in entry of the TERM name's family. Throws
// TerminalUnusable: TERM unset, a type of no family the database lacks, one
// that cannot address the cursor.
TerminalDescription describeTerminal(int outputFd);

}  // namespace corvane
