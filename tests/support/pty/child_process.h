#pragma once

// A program started in a pseudo-terminal as a user would start it: its
// arguments, its folder, TERM and the locale, and nothing else of the
// starter's environment (no LINES or COLUMNS, which would override the
// terminal's size).

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvane::pty {

struct SessionOptions {
    std::string binary;                // the program to start
    std::vector<std::string> arguments;  // after the program's own name
    std::filesystem::path directory;   // the child's working directory, also its HOME
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";    // LANG and LC_ALL
    std::filesystem::path terminfo;    // TERMINFO, where not empty
    // Off: the pty is the child's input and output but not its controlling
    // terminal, so a hang-up sends no SIGHUP and shows only as failing reads.
    bool controllingTerminal = true;
    // More NAME=value entries for the child (wine's WINEPREFIX, say).
    std::vector<std::string> environment;
};

// argv and envp of the child, as texts: PATH from this process, HOME, TERM,
// LANG and LC_ALL, TERMINFO where one is given, and the options' own
// entries.
std::vector<std::string> childArguments(const SessionOptions& options);
std::vector<std::string> childEnvironment(const SessionOptions& options);

// A child forked from this process onto the pty's slave side `terminal`.
// `masterSide` is closed in the child. Killed and reaped when the object goes
// while it still runs.
class ChildProcess {
public:
    ChildProcess(const SessionOptions& options, int terminal, int masterSide);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Reaps the child if it has ended; with `block`, waits for that.
    void reap(bool block);
    bool ended() const { return status_.has_value(); }
    std::optional<int> exitStatus() const;  // set when it ended by exit()
    std::optional<int> terminatingSignal() const;
    const rusage& usage() const { return usage_; }  // once ended
    std::chrono::microseconds cpuTime() const;      // user + system time, once ended

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    rusage usage_{};
};

// User + system time of a rusage.
std::chrono::microseconds cpuTimeOf(const rusage& usage);

// The write() calls a running process has made so far (syscw of
// /proc/PID/io, every descriptor counted); -1 once it has gone.
long writeCalls(pid_t pid);

}  // namespace corvane::pty
