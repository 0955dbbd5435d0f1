/*
 * Counts how many write calls corvane needs for each settled screen, by running an editing session
 * under strace for each terminal type. screensOf then reads the log in order: writes to the
 * terminal add up until a call that really waits closes the screen. The counts are stored under
 * the terminal's label, with the first screen in front.
 */
#include "write_calls_measure.h"

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane_runs.h"
#include "editing_measure.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "steps.h"

namespace corvane::bench {

namespace {

// The calls a program waits in; a screen is what it writes between two.
const std::set<std::string> waits = {"poll",  "ppoll",        "select",       "pselect6",  "epoll_wait",
                                     "epoll_pwait", "epoll_pwait2", "nanosleep", "clock_nanosleep"};

// A poll with a zero time-out only looks for keys already typed: no wait.
bool waitsIn(const std::string& call, const std::string& line) {
    if (waits.count(call) == 0) return false;
    // Cuts off the result, so that "poll([...], 1, 0) = 0 (Timeout)" ends in ", 0" and is seen as
    // a mere look.
    const std::string arguments = line.substr(0, line.rfind(") = "));
    const auto endsWith = [&arguments](const std::string& end) {
        return arguments.size() >= end.size() && arguments.compare(arguments.size() - end.size(), end.size(), end) == 0;
    };
    if (call == "poll" || call == "epoll_wait") return !endsWith(", 0");  // the time-out is the last argument
    // Here a zero time-out is printed as a structure, in nanoseconds or, for select, in
    // microseconds.
    return arguments.find("{tv_sec=0, tv_nsec=0}") == std::string::npos &&
           arguments.find("{tv_sec=0, tv_usec=0}") == std::string::npos;
}
// Each call in waits must be listed here too: one left out would not reach the log, and the
// screens on both sides of it would be counted as one.
const char* const traced = "trace=write,writev,pwrite64,pwritev,pwritev2,poll,ppoll,select,pselect6,"
                           "epoll_wait,epoll_pwait,epoll_pwait2,nanosleep,clock_nanosleep";

// strace -y names each descriptor's file: write(1</dev/pts/3>, ...).
bool toTerminal(const std::string& line) {
    const auto open = line.find('(');
    const auto arguments = line.substr(open + 1, 40);
    const auto path = arguments.find('<');
    return path != std::string::npos && (arguments.compare(path + 1, 9, "/dev/pts/") == 0 ||
                                         arguments.compare(path + 1, 8, "/dev/tty") == 0);
}

std::vector<double> screensOf(const std::string& log) {
    std::ifstream in(log);
    if (!in) throw std::runtime_error("no strace log " + log);
    std::vector<double> screens;
    int writes = 0;
    for (std::string line; std::getline(in, line);) {
        const auto open = line.find('(');
        if (open == std::string::npos) continue;
        const std::string call = line.substr(0, open);
        if (waitsIn(call, line)) {
            // Waits with no write before them add no entry. Two writes, a wait, another wait, one
            // write and a wait give 2 and 1.
            if (writes > 0) screens.push_back(writes);
            writes = 0;
        } else if ((call == "write" || call == "writev") && toTerminal(line)) {
            ++writes;
        }
    }
    if (writes > 0) screens.push_back(writes);  // the last picture, left at exit
    return screens;
}

}  // namespace

void measureWriteCalls(const Options& o, Results& r) {
    if (o.strace == "none") return;
    const std::vector<OutputTerminal> terminals = outputTerminals(o);
    noteTerminals(r, terminals);
    for (const OutputTerminal& terminal : terminals) {
        RosterFolder folder(o);
        const std::string log = folder.path() + "/strace.log";
        {
            const auto session = startCorvane(o.corvane, terminal.term, terminal.description, folder.path(),
                                              {o.strace, "-qq", "-y", "-e", traced, "-e", "signal=none", "-o", log});
            // typicalEdits needs somewhere to file its figures; only the log is used here.
            Steps unused;
            typicalEdits(*session, unused, 1, terminal.bound);
            quitCorvane(*session);
        }
        // Read after the block has ended the session, and before the folder's destructor removes
        // the log with it.
        r.terminalWrites[terminal.label] = screensOf(log);
    }
}

}  // namespace corvane::bench
