#include "terminal/terminfo_setup.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include <curses.h>
// term.h defines a macro for every terminfo capability name; it stays last.
#include <term.h>

namespace corvane {

namespace {

const char* stringCapability(const char* name) {
    const char* s = tigetstr(name);
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

}  // namespace

std::optional<TerminalProblem> setUpTerminfo() {
    static bool setUp = false;
    if (setUp) return std::nullopt;
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return TerminalProblem::NoType;
    // The window's size comes from the kernel, never from LINES and COLUMNS.
    use_env(FALSE);
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return error == -1  ? TerminalProblem::NoDatabase
               : error == 1 ? TerminalProblem::NoCursorAddressing
                            : TerminalProblem::UnknownType;
    }
    if (stringCapability("cup") == nullptr) {
        del_curterm(cur_term);
        return TerminalProblem::NoCursorAddressing;
    }
    setUp = true;
    return std::nullopt;
}

std::vector<KeyString> terminfoKeyStrings() {
    std::vector<KeyString> strings;
    for (const KeyCapability& c : keyCapabilities()) {
        const char* s = stringCapability(c.name);
        if (s == nullptr || s[0] != '\x1b' || s[1] == '\0') continue;
        strings.push_back({std::string(s + 1), c.key});
    }
    return strings;
}

}  // namespace corvane
