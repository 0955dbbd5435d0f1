#include "terminal/terminal_problem.h"

#include <cstdlib>

namespace corvane {

std::string terminalProblemText(TerminalProblem problem) {
    const char* type = std::getenv("TERM");
    const std::string named = std::string("terminal type \"") + (type != nullptr ? type : "") + "\"";
    switch (problem) {
        case TerminalProblem::InputNotATerminal: return "standard input is not a terminal";
        case TerminalProblem::OutputNotATerminal: return "standard output is not a terminal";
        case TerminalProblem::NoType: return "TERM is not set";
        case TerminalProblem::NoDatabase: return "no terminal database found";
        case TerminalProblem::UnknownType: return named + " is not known";
        case TerminalProblem::NoCursorAddressing: return named + " cannot address the cursor";
        case TerminalProblem::ModesUnreadable: return "cannot read the terminal's modes";
        case TerminalProblem::ModesUnsettable: return "cannot set the terminal's modes";
    }
    return "the terminal cannot be used";
}

}  // namespace corvane
