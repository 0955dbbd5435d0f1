#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "roster/roster_name.h"

namespace corvane {

// What the command line asks for. Only Run takes the terminal over.
struct Arguments {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::string roster;   // Run: the PATH given, or empty for the current directory
    std::string problem;  // Usage: what is wrong, in a few words
};

// The arguments after the program's name. -h/--help and -V/--version answer
// at once; "--" ends the options, so a PATH may start with "-"; at most one
// PATH; anything else is a usage problem.
Arguments parseArguments(std::span<const char* const> arguments);

// The roster PATH as a place: a folder (a symbolic link to one included) is
// searched by the name rule; anything else, a missing file too, is the
// roster itself.
RosterPlace rosterPlaceFor(const std::string& path);

// The names that --help gives, as the platform spells them; POSIX's by
// default.
struct HelpNames {
    std::string_view rosterFile = "ROSTER.";
    std::string_view currentFolder = "current directory";
    std::string_view tryFolder = "/tmp/try";  // the example's folder for invented pilots
    std::string_view manual = "corvane(1)";
};

// The texts: the usage on standard output for --help, the version line, and
// the one line on standard error for a usage problem. Each ends in a newline.
std::string helpText(const HelpNames& names = {});
std::string versionText();
std::string usageProblemText(const std::string& problem);

// Writes one of those texts and returns `status`, or 1 with a line on
// standard error when the text could not be written (a full disk, a closed
// pipe's reader gone with SIGPIPE ignored).
int writeAnswer(std::FILE* stream, const std::string& text, int status);

}  // namespace corvane
