#pragma once

#include <set>
#include <string>
#include <vector>

namespace corvane::bench {

// The command line of corvane_bench (see main.cpp for its synopsis).
struct Options {
    std::string corvane = "build/corvane";
    // corvane as the Debian package holds it (the package preset's build,
    // installed stripped), measured beside it; or "none".
    std::string corvanePackage = "none";
    std::string sampleTool = "build/make_sample_roster";
    std::string hexedit = "/usr/bin/hexedit";  // or "none"
    std::string bvi = "/usr/bin/bvi";          // or "none"
    std::string strace = "/usr/bin/strace";    // for the write() calls, or "none"
    std::string valgrind = "none";             // for the instruction counts
    std::string floor = "none";                // corvane_bench_floor, for the start-up floor
    // Start-ups: `series` interleaved series of `runs` start-ups of each
    // program; the ratios are taken in each series, then their median.
    int series = 9;
    int runs = 21;
    int sessions = 5;
    int edits = 10;
    int idleSeconds = 10;
    int idleRuns = 3;
    // The terminal types of the output cost; the first is also the one of
    // every other figure.
    std::vector<std::string> terms = {"xterm-256color", "xterm", "linux", "tmux-256color", "vt220"};
    // A terminal type that only the built-in description covers, measured
    // with TERMINFO pointing at an empty folder; `builtInFamily` is the
    // database entry whose abilities it has, for the output bound. Or "none".
    std::string builtInTerm = "xterm-kitty";
    std::string builtInFamily = "xterm-256color";
    int pasteKb = 1024;
    int pasteRuns = 3;
    std::set<std::string> only;
    bool trace = false;  // every step's bytes on stderr
    bool wants(const std::string& part) const { return only.empty() || only.count(part) != 0; }
};

// Throws std::runtime_error for an unknown argument or a missing value.
Options parseOptions(int argc, char** argv);

}  // namespace corvane::bench
