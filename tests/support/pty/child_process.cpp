/*
 * Builds a child's arguments and environment, forks it onto a pseudo-terminal and follows it to
 * its end. The wait status is the shared state: it stays empty until reap collects the child, so
 * the exit code and signal queries return nothing before then, even if the child has already
 * ended.
 */
#include "support/pty/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "support/pty/exec_child.h"

namespace corvane::pty {

std::vector<std::string> childArguments(const SessionOptions& options) {
    std::vector<std::string> args{options.binary};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    return args;
}

std::vector<std::string> childEnvironment(const SessionOptions& options) {
    std::vector<std::string> environment;
    // An unset PATH is left out, since building a string from a null pointer is undefined.
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    environment.push_back("HOME=" + options.directory.string());
    environment.push_back("TERM=" + options.term);
    environment.push_back("LANG=" + options.locale);
    environment.push_back("LC_ALL=" + options.locale);
    if (!options.terminfo.empty()) environment.push_back("TERMINFO=" + options.terminfo.string());
    // Appended last and without merging, so a name already listed above appears twice.
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    return environment;
}

namespace {

// The pointers borrow the strings' buffers, so the texts must stay alive and unchanged until exec.
// The closing null marks the end of the list for exec.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildProcess::ChildProcess(const SessionOptions& options, int terminal, int masterSide) {
    // Everything the child needs is prepared before fork: only
    // async-signal-safe calls may follow it.
    std::vector<std::string> args = childArguments(options);
    std::vector<std::string> environment = childEnvironment(options);
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(environment);
    const std::string directory = options.directory.string();
    pid_ = fork();
    if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "fork");
    if (pid_ == 0) {
        // The slave stays open in the parent (its modes are read there), so
        // the child works on a copy of its own.
        const int slave = dup(terminal);
        // A master still open in the child would keep the line up after the parent closes its own.
        close(masterSide);
        execChild({argv.data(), envp.data(), directory.c_str(), slave, options.controllingTerminal});
    }
}

ChildProcess::~ChildProcess() {
    // The check for a positive pid matters: kill with -1 would signal every process it may reach.
    // The blocking reap then leaves no zombie.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        reap(true);
    }
}

void ChildProcess::reap(bool block) {
    // A collected pid may be reused by the system, so it is never waited for twice.
    if (status_ || pid_ <= 0) return;
    int status = 0;
    pid_t done;
    do {
        // Without blocking, wait4 returns 0 while the child runs, and the status stays empty. A
        // signal that interrupts the wait only repeats it.
        done = wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
    } while (done < 0 && errno == EINTR);
    if (done == pid_) status_ = status;
}

std::optional<int> ChildProcess::exitStatus() const {
    // Empty both for a child not yet reaped and for one that a signal ended.
    if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
}

std::optional<int> ChildProcess::terminatingSignal() const {
    if (!status_ || !WIFSIGNALED(*status_)) return std::nullopt;
    return WTERMSIG(*status_);
}

std::chrono::microseconds ChildProcess::cpuTime() const { return cpuTimeOf(usage_); }

std::chrono::microseconds cpuTimeOf(const rusage& usage) {
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

long writeCalls(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long value = 0;
    // Reads pairs such as "syscw: 42" until the name matches. If the file can't be opened, the
    // loop never runs and the result is -1.
    while (io >> name >> value)
        if (name == "syscw:") return value;
    return -1;
}

}  // namespace corvane::pty
