// corvane.exe [PATH]: edit the pilot records of the roster file ROSTER (the
// DOS name ROSTER.) in the current folder, in the folder PATH, or in the
// file PATH: a roster dragged onto corvane.exe in Explorer arrives as PATH.
#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/program.h"
#include "windows/console_host.h"
#include "windows/own_console.h"
#include "windows/standard_streams.h"
#include "windows/utf16.h"
#include "windows/win32_file_system.h"

namespace corvane {
namespace {

int line(const std::string& text, int status) { return writeStandard(stderr, "corvane: " + text + "\n", status); }

// The program after the command line has asked for a run.
int edit(const Arguments& arguments, bool ownConsole, ConsoleEvents& events) {
    // Refuse before anything is drawn: the editor needs the console on both ends.
    if (const auto problem = consoleProblem()) return line(consoleProblemText(*problem), 1);
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (ownConsole) fitWindowToScreen(output);
    ProgramOutcome outcome;
    try {
        ConsoleHost host(input, output, events);
        Win32FileSystem files;
        outcome = runProgram(host, files, rosterPlaceFor(arguments.roster));
    } catch (const ConsoleUnusable& e) {
        return line(consoleProblemText(e.problem), 1);
    } catch (const std::exception& e) {
        // Caught here rather than left to std::terminate, so that unwinding
        // runs the host's destructor and the console gets its modes back.
        return line(e.what(), 70);
    }
    // The host is gone: the line lands below the screen that was left.
    if (!outcome.message.empty()) line(outcome.message, outcome.exitStatus);
    return outcome.exitStatus;
}

int run(const std::vector<std::string>& words, bool ownConsole, ConsoleEvents& events) {
    std::vector<const char*> pointers;
    for (const std::string& w : words) pointers.push_back(w.c_str());
    // The command line is answered before the console is looked at, so that
    // "corvane --help | more" works and a mistyped option touches nothing.
    const Arguments arguments = parseArguments(pointers);
    switch (arguments.action) {
        case Arguments::Action::Help: return writeStandard(stdout, helpText(), 0);
        case Arguments::Action::Version: return writeStandard(stdout, versionText(), 0);
        case Arguments::Action::Usage: return writeStandard(stderr, usageProblemText(arguments.problem), 2);
        case Arguments::Action::Run: break;
    }
    return edit(arguments, ownConsole, events);
}

}  // namespace
}  // namespace corvane

// The arguments come as UTF-16, so that a path in any language arrives
// whole; the program keeps them in UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.push_back(corvane::narrow(argv[i]));
    // Asked before anything else attaches: started from Explorer, the
    // window closes with the program.
    const bool ownConsole = corvane::consoleIsOwn();
    corvane::ConsoleEvents events;
    const int status = corvane::run(words, ownConsole, events);
    // Closed, logged off, shut down: nobody is left to read a last line.
    if (ownConsole && events.endStatus() == 0) {
        corvane::awaitKeyBeforeClosing(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
    }
    return status;
}
