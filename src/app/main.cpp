// corvane: edit the pilot records of the roster file "ROSTER." in the
// current directory. Takes no arguments.
#include <cstdio>
#include <exception>
#include <string>

#include "console/curses_host.h"
#include "program.h"
#include "roster/file_system.h"

int main() {
    std::string why;
    // Refuse before anything is drawn: the editor needs a terminal on both ends.
    if (!corvane::terminalUsable(why)) {
        std::fprintf(stderr, "corvane: %s\n", why.c_str());
        return 1;
    }
    try {
        corvane::CursesHost host;
        return corvane::runProgram(host, corvane::hostFileSystem());
    } catch (const std::exception& e) {
        // Caught here rather than left to std::terminate, so that unwinding
        // runs the host's destructor and the terminal gets its modes back.
        std::fprintf(stderr, "corvane: %s\n", e.what());
        return 70;
    }
}
