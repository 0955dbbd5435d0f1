#pragma once

// The flow every platform's main shares: the command line answered before
// the screen is looked at (so "corvane --help | less" works and a mistyped
// option touches nothing), a screen that cannot be used refused before
// anything is drawn, the run, the line on standard error after it, and the
// exit status.

#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "app/arguments.h"
#include "app/program.h"
#include "roster/roster_name.h"

namespace corvane {

// The screen turned out unusable while the platform took it over: its
// problem, by the platform's own number.
struct ScreenUnusable {
    int problem;
};

// What each platform's main supplies to the flow.
class MainPlatform {
public:
    virtual ~MainPlatform() = default;

    // Writes `text` on standard output or standard error (stdout, stderr)
    // and returns `status`, or 1 when it could not be written.
    virtual int answer(std::FILE* stream, const std::string& text, int status) = 0;
    // The platform's names in the help text.
    virtual HelpNames helpNames() const = 0;
    // Why the program cannot run here (no terminal, no console), as the
    // platform's problem number, or nothing.
    virtual std::optional<int> problem() = 0;
    // The line for a problem, without the program's name.
    virtual std::string problemText(int problem) = 0;
    // Takes the screen over, runs the program on the roster at `place` and
    // hands the screen back; throws ScreenUnusable.
    virtual ProgramOutcome run(const RosterPlace& place) = 0;
};

// The program's arguments (without its name) through the flow; the exit
// status.
int runMain(std::span<const std::string> words, MainPlatform& platform);

}  // namespace corvane
