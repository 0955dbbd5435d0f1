/*
 * Words the reason a terminal is refused, and makes a terminal's name fit to print.
 * terminalProblemText reads TERM when it is called, passes the value through shownTerminalName and
 * picks the line for the problem; the type's name appears where the type itself is at fault.
 */
#include "terminal/terminal_problem.h"

#include <cstdio>
#include <cstdlib>

namespace corvane {

namespace {

// The emulators whose descriptions a fresh Debian lacks most often (kitty,
// foot, ghostty, wezterm, contour) have built-in descriptions, so a type
// refused here is most likely one that ncurses-term describes.
constexpr const char* howToDescribe =
    "install ncurses-term, which describes most terminals, or start it as TERM=xterm-256color corvane";

}  // namespace

// For example, the three bytes a, double quote and 0x07 come out as a\"\x07.
std::string shownTerminalName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        // Where char is signed, a byte such as 0xE9 would be negative and print as ffffffe9;
        // unsigned, it gives e9.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            shown += '\\';
            shown += c;
        } else if (byte == 0x1B) {
            shown += "\\e";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Backslash, x, two digits and the terminating NUL: a byte never needs more than two
            // hex digits.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        }
    }
    return shown;
}

std::string terminalProblemText(TerminalProblem problem) {
    const char* env = std::getenv("TERM");
    // getenv gives null for an unset variable, from which a string_view must not be built.
    const std::string_view type = env != nullptr ? env : "";
    const std::string named = "terminal type \"" + shownTerminalName(type) + "\"";
    switch (problem) {
        case TerminalProblem::InputNotATerminal: return "standard input is not a terminal";
        case TerminalProblem::OutputNotATerminal: return "standard output is not a terminal";
        case TerminalProblem::NoType: return "TERM is not set";
        case TerminalProblem::NoDatabase: return "no terminal database found";
        case TerminalProblem::UnknownType: return named + " is not known here: " + howToDescribe;
        case TerminalProblem::NoCursorAddressing: return named + " cannot address the cursor";
        case TerminalProblem::ModesUnreadable: return "cannot read the terminal's modes";
        case TerminalProblem::ModesUnsettable: return "cannot set the terminal's modes";
        case TerminalProblem::InputNotReadable: return "standard input is a terminal not open for reading";
        case TerminalProblem::OutputNotWritable: return "standard output is a terminal not open for writing";
    }
    // Reached by a value that is none of the enumerators, since each case above returns.
    return "the terminal cannot be used";
}

}  // namespace corvane
