// The handlers the host installs for the terminal's life, and what it leaves.
#include <csignal>

#include <gtest/gtest.h>

#include "terminal/terminal_signals.h"

namespace corvane {

namespace {

void (*handlerOf(int s))(int) {
    struct sigaction now {};
    sigaction(s, nullptr, &now);
    return now.sa_handler;
}

sigset_t blockedNow() {
    sigset_t set;
    sigprocmask(SIG_BLOCK, nullptr, &set);
    return set;
}

}  // namespace

// An ending signal that was ignored stays ignored (nohup, a shell's
// background job); the break, resize, hang-up and SIGTERM are always caught;
// the mask is as it was; restore() puts back every handler it replaced.
TEST(SignalHandlers, CatchWhatEndsTheProgramKeepIgnoredOnesAndRestoreAll) {
    std::signal(SIGUSR1, SIG_IGN);
    std::signal(SIGUSR2, SIG_DFL);
    std::signal(SIGHUP, SIG_IGN);
    const sigset_t maskBefore = blockedNow();
    {
        SignalHandlers handlers;
        handlers.install();
        EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGUSR2), &noteSignal);
        EXPECT_EQ(handlerOf(SIGHUP), &noteSignal);
        EXPECT_EQ(handlerOf(SIGINT), &noteSignal);
        EXPECT_EQ(handlerOf(SIGWINCH), &noteSignal);
        const sigset_t maskAfter = blockedNow();
        for (int s = 1; s < NSIG; ++s) EXPECT_EQ(sigismember(&maskAfter, s), sigismember(&maskBefore, s)) << s;
        handlers.restore();
    }
    EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGUSR2), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    std::signal(SIGUSR1, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

}  // namespace corvane
