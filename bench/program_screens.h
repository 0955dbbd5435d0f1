#pragma once

#include <string>

#include "launcher.h"
#include "program_session.h"
#include "pty_terminal.h"

namespace corvane::bench {

// What corvane and hexedit show on the sample roster, and how each is left.

// Ends the run with `what` and the screen as it stands.
[[noreturn]] void fail(const std::string& what, const PtyTerminal& terminal);

bool rowHas(const PtyTerminal& t, int row, const std::string& text);
bool corvaneReady(const PtyTerminal& t);
bool hexeditReady(const PtyTerminal& t);
// The row of corvane's score field; 0 while it is not shown.
int scoreRow(const PtyTerminal& t);

Exit quitCorvane(ProgramSession& session);
Exit quitHexedit(ProgramSession& session);

}  // namespace corvane::bench
