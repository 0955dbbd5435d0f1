#pragma once

// Why the program cannot run on this terminal: a number, and the line that
// standard error gets for it.

#include <string>

namespace corvane {

enum class TerminalProblem {
    inputNotATerminal = 1,
    outputNotATerminal,
    noType,              // TERM unset or empty
    noDatabase,          // no terminfo database at all
    unknownType,
    noCursorAddressing,  // a hard-copy or "dumb" terminal
    modesUnreadable,     // tcgetattr failed
    modesUnsettable,     // tcsetattr failed
};

// The take-over failed; thrown by the host's constructor.
struct TerminalUnusable {
    TerminalProblem problem;
};

// One line without the program's name, naming $TERM where it matters.
std::string terminalProblemText(TerminalProblem problem);

}  // namespace corvane
