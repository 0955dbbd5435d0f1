/*
 * Runs one program on a pseudo-terminal and reads its CPU time, context switches, page faults and
 * resident memory from the kernel. The constructor launches it and keeps its pid and CPU clock,
 * which the readings go by, so they must be taken before the exit is collected. The collected exit
 * is kept in `exit_`, which also tells the destructor that nothing is left to kill.
 */
#include "program_session.h"

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace corvane::bench {

ProgramSession::ProgramSession(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& directory, const std::string& term,
                               const std::string& terminfo) {
    // These options serve only to work out the child's environment; the launch itself goes by
    // `request`.
    pty::SessionOptions options;
    options.binary = program;
    options.arguments = arguments;
    options.directory = directory;
    options.term = term;
    options.terminfo = terminfo;
    Launch request;
    request.program = program;
    request.arguments = arguments;
    request.directory = directory;
    request.environment = pty::childEnvironment(options);
    request.terminal = terminal_.slave();
    // Taken right before the launch, so that times counted from here include starting the process.
    started_ = Clock::now();
    pid_ = Launcher::launch(request);
    // Only after the launch, which hands the slave to the child. A copy kept open here would hold
    // off the hang-up on the master side when the program ends.
    terminal_.closeSlave();
    if (clock_getcpuclockid(pid_, &cpuClock_) != 0) throw std::runtime_error("no CPU clock for " + program);
}

ProgramSession::~ProgramSession() {
    // Once `exit_` is set the pid may belong to another process, so it must not be signalled.
    // SIGKILL cannot be caught, and the wait then collects the child.
    if (!exit_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        exit_ = Launcher::waitExit(5000);
    }
}

double ProgramSession::cpuSeconds() const {
    timespec t{};
    if (clock_gettime(cpuClock_, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long ProgramSession::voluntarySwitches() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    // The match must be at the line's start: "nonvoluntary_ctxt_switches:" contains the same text.
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + std::strlen("voluntary_ctxt_switches:"));
    return -1;
}

long ProgramSession::minorFaults() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: state, ppid, pgrp, session, tty_nr,
    // tpgid, flags, minflt.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    // Each read overwrites `field`, so the eighth one stays: "S 1 2 3 4 5 6 77" leaves "77".
    for (int i = 0; i < 8 && fields >> field; ++i) {
    }
    return std::atol(field.c_str());
}

std::vector<std::pair<std::string, long>> ProgramSession::residentByMapping() const {
    std::ifstream smaps("/proc/" + std::to_string(pid_) + "/smaps");
    std::map<std::string, long> kb;
    std::string mapping;
    // A mapping's header line comes before its Rss line, so `mapping` names the owner of the size
    // that follows. A first hex digit alone does not mark a header, as "AnonHugePages:" begins
    // with one too; the dash after at most 16 address digits decides.
    for (std::string line; std::getline(smaps, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            // Adds up the segments of one file: 120 kB of code and 8 kB of data count as 128.
            kb[mapping] += std::atol(line.c_str() + 4);
        } else if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17) {
            // "start-end perms offset dev inode   path": the path, if any.
            std::istringstream fields(line);
            std::string range, perms, offset, device, inode, path;
            fields >> range >> perms >> offset >> device >> inode;
            // Reads to the line's end, so a path with spaces stays whole; without a path it stays
            // empty.
            std::getline(fields >> std::ws, path);
            mapping = path.empty() ? "(anonymous)" : std::filesystem::path(path).filename().string();
            if (!path.empty() && path[0] == '[') mapping = path;
        }
    }
    std::vector<std::pair<std::string, long>> out;
    for (const auto& [name, size] : kb)
        if (size > 0) out.emplace_back(name, size);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

std::optional<Exit> ProgramSession::waitExit(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    // The terminal is read while waiting, since a program blocked on a full terminal buffer would
    // never end. After an earlier success the loop is skipped and the stored exit returned.
    while (!exit_ && Clock::now() < deadline) {
        terminal_.pump(std::chrono::milliseconds(2));
        exit_ = Launcher::waitExit(0);
    }
    // Output written just before the end may still be buffered, so it is read until a pump brings
    // nothing. On a timeout the result is empty and the program runs on.
    if (exit_) {
        while (terminal_.pump(std::chrono::milliseconds(5)) > 0) {
        }
    }
    return exit_;
}

}  // namespace corvane::bench
