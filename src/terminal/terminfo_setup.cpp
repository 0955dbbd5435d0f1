#include "terminal/terminfo_setup.h"

#include <cstdlib>

#include "terminal/built_in_entries.h"
#include "terminal/terminal_problem.h"
#include "terminal/terminfo_entry.h"

#include <curses.h>
// term.h defines a macro for every terminfo capability name; it stays last.
#include <term.h>

namespace corvane {

TerminalDescription describeTerminal(int outputFd) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnusable{TerminalProblem::NoType};
    // The window's size comes from the kernel, never from LINES and COLUMNS.
    use_env(FALSE);
    // Only standard capabilities are read: without the extended ones (the
    // user-defined names that many entries carry, such as xterm's modified
    // keys) libtinfo converts and copies only the part of the entry that
    // is used.
    use_extended_names(FALSE);
    int error = 0;
    if (setupterm(nullptr, outputFd, &error) == OK) {
        const TerminfoEntry entry = databaseEntry();
        // Everything needed is copied out: the library's copy goes.
        del_curterm(cur_term);
        if (entry.cup.empty()) throw TerminalUnusable{TerminalProblem::NoCursorAddressing};
        return describe(entry, type);
    }
    // A hard-copy terminal; else no entry for this type (or a generic one),
    // or no database at all.
    if (error == 1) throw TerminalUnusable{TerminalProblem::NoCursorAddressing};
    if (const auto entry = builtInEntry(type)) return describe(*entry, type);
    throw TerminalUnusable{error == -1 ? TerminalProblem::NoDatabase : TerminalProblem::UnknownType};
}

}  // namespace corvane
