// corvane [PATH]: edit the pilot records of the roster file "ROSTER." in the
// current directory, in the folder PATH, or in the file PATH.
#include <clocale>
#include <cstdio>
#include <exception>
#include <string>

#include "app/arguments.h"
#include "app/program.h"
#include "posix/posix_file_system.h"
#include "posix/terminal_host.h"

int main(int argc, char** argv) {
    // The command line is answered before the terminal is looked at, so
    // "corvane --help | less" works and a mistyped option touches nothing.
    const corvane::Arguments arguments = corvane::parseArguments({argv + (argc > 0 ? 1 : 0), argv + argc});
    switch (arguments.action) {
        case corvane::Arguments::Action::Help:
            return corvane::writeAnswer(stdout, corvane::helpText(), 0);
        case corvane::Arguments::Action::Version:
            return corvane::writeAnswer(stdout, corvane::versionText(), 0);
        case corvane::Arguments::Action::Usage:
            return corvane::writeAnswer(stderr, corvane::usageProblemText(arguments.problem), 2);
        case corvane::Arguments::Action::Run:
            break;
    }
    // Only the character set: keys are decoded and glyphs chosen by it.
    std::setlocale(LC_CTYPE, "");
    // Refuse before anything is drawn: the editor needs a terminal on both ends.
    if (const auto problem = corvane::terminalProblem()) {
        std::fprintf(stderr, "corvane: %s\n", corvane::terminalProblemText(*problem).c_str());
        return 1;
    }
    corvane::ProgramOutcome outcome;
    try {
        corvane::TerminalHost host;
        corvane::PosixFileSystem files;
        outcome = corvane::runProgram(host, files, corvane::rosterPlaceFor(arguments.roster));
    } catch (const corvane::TerminalUnusable& e) {
        std::fprintf(stderr, "corvane: %s\n", corvane::terminalProblemText(e.problem).c_str());
        return 1;
    } catch (const std::exception& e) {
        // Caught here rather than left to std::terminate, so that unwinding
        // runs the host's destructor and the terminal gets its modes back.
        std::fprintf(stderr, "corvane: %s\n", e.what());
        return 70;
    }
    // The host is gone: the line lands below the screen that was left.
    if (!outcome.message.empty()) std::fprintf(stderr, "corvane: %s\n", outcome.message.c_str());
    return outcome.exitStatus;
}
