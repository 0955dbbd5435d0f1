// job_shell PROGRAM [ARG...]: the part of an interactive shell that job
// control needs, for the end-to-end tests. Started as the session leader on
// a pseudo-terminal, it runs PROGRAM as a foreground job in a process group
// of its own, which is not orphaned: Ctrl+Z stops it as under bash. When the
// job stops it takes the terminal back, as a shell does, without touching
// the terminal's modes, and writes "[job stopped]" on a line; SIGUSR1 is
// "fg": the job gets the terminal back and SIGCONT. It ends with the job's
// status (128 + N after signal N).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <initializer_list>

namespace {

void say(const char* text, std::size_t length) {
    if (write(STDOUT_FILENO, text, length) < 0) _exit(126);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // As a shell: the terminal's job-control signals are not for it.
    std::signal(SIGTTOU, SIG_IGN);
    std::signal(SIGTTIN, SIG_IGN);
    std::signal(SIGTSTP, SIG_IGN);
    sigset_t foreground;
    sigemptyset(&foreground);
    sigaddset(&foreground, SIGUSR1);
    sigprocmask(SIG_BLOCK, &foreground, nullptr);

    const pid_t job = fork();
    if (job < 0) return 126;
    if (job == 0) {
        // Its own group, in the foreground before it runs, so that it never
        // meets SIGTTOU at start.
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        for (const int s : {SIGTTOU, SIGTTIN, SIGTSTP}) std::signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    for (;;) {
        int status = 0;
        if (waitpid(job, &status, WUNTRACED) < 0) return 126;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        if (!WIFSTOPPED(status)) continue;
        tcsetpgrp(STDIN_FILENO, getpgrp());
        constexpr char stopped[] = "[job stopped]\r\n";
        say(stopped, sizeof stopped - 1);
        int fg = 0;
        sigwait(&foreground, &fg);
        tcsetpgrp(STDIN_FILENO, job);
        kill(-job, SIGCONT);
    }
}
