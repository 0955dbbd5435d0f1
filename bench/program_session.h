#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher.h"
#include "support/pty/child_process.h"
#include "support/pty/emulated_terminal.h"

namespace corvane::bench {

using Clock = pty::Clock;
using Millis = pty::Millis;

// One run of a program in its own pseudo-terminal (25 x 80, TERM `term`,
// C.UTF-8, no LINES or COLUMNS, TERMINFO `terminfo` where given), started
// through the Launcher. One at a time.
class ProgramSession {
public:
    ProgramSession(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& directory, const std::string& term = "xterm-256color",
                   const std::string& terminfo = "");
    ~ProgramSession();  // a program still running is killed
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    pty::EmulatedTerminal& terminal() { return terminal_; }
    Clock::time_point started() const { return started_; }
    pid_t pid() const { return pid_; }

    // The program's own CPU time so far (user + system), from its CPU-time clock.
    double cpuSeconds() const;
    // Times it has gone to sleep of its own accord so far (/proc/PID/status).
    long voluntarySwitches() const;
    // Its minor page faults so far (/proc/PID/stat), those of the launcher's
    // fork before the exec included.
    long minorFaults() const;
    // Its resident size now by mapping (/proc/PID/smaps), in kB, largest
    // first: each file by its name, "[heap]", "[stack]", anonymous memory as
    // "(anonymous)".
    std::vector<std::pair<std::string, long>> residentByMapping() const;

    // Waits for the end, reading the terminal meanwhile; nothing on time-out.
    std::optional<Exit> waitExit(Millis timeout);

private:
    pty::EmulatedTerminal terminal_{25, 80};
    pid_t pid_ = -1;
    clockid_t cpuClock_{};
    Clock::time_point started_;
    std::optional<Exit> exit_;
};

}  // namespace corvane::bench
