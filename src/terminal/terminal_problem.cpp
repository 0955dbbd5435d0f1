#include "terminal_problem.h"

#include <cstdlib>

namespace corvane {

std::string terminalProblemText(TerminalProblem problem) {
    const char* type = std::getenv("TERM");
    const std::string named = std::string("terminal type \"") + (type != nullptr ? type : "") + "\"";
    switch (problem) {
        case TerminalProblem::inputNotATerminal: return "standard input is not a terminal";
        case TerminalProblem::outputNotATerminal: return "standard output is not a terminal";
        case TerminalProblem::noType: return "TERM is not set";
        case TerminalProblem::noDatabase: return "no terminal database found";
        case TerminalProblem::unknownType: return named + " is not known";
        case TerminalProblem::noCursorAddressing: return named + " cannot address the cursor";
        case TerminalProblem::modesUnreadable: return "cannot read the terminal's modes";
        case TerminalProblem::modesUnsettable: return "cannot set the terminal's modes";
    }
    return "the terminal cannot be used";
}

}  // namespace corvane
