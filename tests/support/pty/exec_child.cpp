#include "support/pty/exec_child.h"

#include <signal.h>
#include <unistd.h>
#include <utmp.h>

#include <initializer_list>

namespace corvane::pty {

void execChild(const ChildExec& child) {
    if (child.controllingTerminal) {
        if (login_tty(child.terminal) != 0) _exit(126);
    } else {
        setsid();
        for (int fd = 0; fd <= 2; ++fd) dup2(child.terminal, fd);
        if (child.terminal > 2) close(child.terminal);
    }
    if (chdir(child.directory) != 0) _exit(126);
    // A test runner may have ignored or blocked signals; the program starts
    // with the defaults a shell would give it.
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGHUP, SIGTERM, SIGTSTP, SIGWINCH, SIGCHLD}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(child.argv[0], child.argv, child.envp);
    _exit(127);
}

}  // namespace corvane::pty
