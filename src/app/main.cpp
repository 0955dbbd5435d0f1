// corvane: edit the pilot records of the roster file "ROSTER." in the
// current directory. Takes no arguments.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "program.h"
#include "roster/file_system.h"
#include "terminal/terminal_host.h"

int main() {
    // Only the character set: keys are decoded and glyphs chosen by it.
    std::setlocale(LC_CTYPE, "");
    std::string why;
    // Refuse before anything is drawn: the editor needs a terminal on both ends.
    if (!corvane::terminalUsable(why)) {
        std::fprintf(stderr, "corvane: %s\n", why.c_str());
        return 1;
    }
    try {
        corvane::TerminalHost host;
        return corvane::runProgram(host, corvane::hostFileSystem());
    } catch (const corvane::TerminalUnusable& e) {
        std::fprintf(stderr, "corvane: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        // Caught here rather than left to std::terminate, so that unwinding
        // runs the host's destructor and the terminal gets its modes back.
        std::fprintf(stderr, "corvane: %s\n", e.what());
        return 70;
    }
}
