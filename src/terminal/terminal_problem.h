#pragma once

// Why the program cannot run on this terminal: a number, and the line that
// standard error gets for it.

#include <string>

namespace corvane {

enum class TerminalProblem {
    InputNotATerminal = 1,
    OutputNotATerminal,
    NoType,              // TERM unset or empty
    NoDatabase,          // no terminfo database at all
    UnknownType,
    NoCursorAddressing,  // a hard-copy or "dumb" terminal
    ModesUnreadable,     // tcgetattr failed
    ModesUnsettable,     // tcsetattr failed
};

// The take-over failed; thrown by the host's constructor.
struct TerminalUnusable {
    TerminalProblem problem;
};

// One line without the program's name, naming $TERM where it matters.
std::string terminalProblemText(TerminalProblem problem);

}  // namespace corvane
