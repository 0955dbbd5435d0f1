#include "terminal/terminal_problem.h"

#include <cstdio>
#include <cstdlib>

namespace corvane {

namespace {

// Debian 12's packages that describe the terminals most often met without a
// description. A name in none of them is most likely in ncurses-term.
struct Describer {
    std::string_view type;
    std::string_view package;  // empty: no Debian 12 package describes it
};
constexpr Describer describers[] = {
    {"xterm-kitty", "kitty-terminfo"}, {"foot", "foot-terminfo"}, {"foot-direct", "foot-terminfo"},
    {"xterm-ghostty", ""},             {"ghostty", ""},           {"wezterm", ""},
    {"contour", ""},                   {"contour-latest", ""},
};

std::string howToDescribe(std::string_view type) {
    const std::string instead = "start it as TERM=xterm-256color corvane";
    for (const Describer& d : describers) {
        if (d.type != type) continue;
        if (d.package.empty()) return "no Debian package describes it; " + instead;
        return "install " + std::string(d.package) + ", or " + instead;
    }
    return "install ncurses-term, which describes most terminals, or " + instead;
}

}  // namespace

std::string shownTerminalName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '"') {
            shown += '\\';
            shown += c;
        } else if (byte == 0x1B) {
            shown += "\\e";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            shown += hex;
        }
    }
    return shown;
}

std::string terminalProblemText(TerminalProblem problem) {
    const char* env = std::getenv("TERM");
    const std::string_view type = env != nullptr ? env : "";
    const std::string named = "terminal type \"" + shownTerminalName(type) + "\"";
    switch (problem) {
        case TerminalProblem::InputNotATerminal: return "standard input is not a terminal";
        case TerminalProblem::OutputNotATerminal: return "standard output is not a terminal";
        case TerminalProblem::NoType: return "TERM is not set";
        case TerminalProblem::NoDatabase: return "no terminal database found";
        case TerminalProblem::UnknownType: return named + " is not known here: " + howToDescribe(type);
        case TerminalProblem::NoCursorAddressing: return named + " cannot address the cursor";
        case TerminalProblem::ModesUnreadable: return "cannot read the terminal's modes";
        case TerminalProblem::ModesUnsettable: return "cannot set the terminal's modes";
        case TerminalProblem::InputNotReadable: return "standard input is a terminal not open for reading";
        case TerminalProblem::OutputNotWritable: return "standard output is a terminal not open for writing";
    }
    return "the terminal cannot be used";
}

}  // namespace corvane
