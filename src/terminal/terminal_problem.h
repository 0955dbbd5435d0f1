#pragma once

// Why the program cannot run on this terminal: a number, and the line that
// standard error gets for it.

#include <string>
#include <string_view>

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
    InputNotReadable,    // a terminal opened for writing only (EBADF)
    OutputNotWritable,   // a terminal opened for reading only (corvane 1</dev/tty)
};

// The take-over failed; thrown by the host's constructor, and by the host
// when the terminal's descriptors turn out unusable later.
struct TerminalUnusable {
    TerminalProblem problem;
};

// One line without the program's name, naming $TERM where it matters; for
// a type the database lacks, how to get it described.
std::string terminalProblemText(TerminalProblem problem);

// A terminal's name as a message may show it: printable ASCII as it is, a
// backslash and a double quote escaped, ESC as \e and every other byte as
// \xHH, so that no byte of it reaches the terminal as a control.
std::string shownTerminalName(std::string_view name);

}  // namespace corvane
