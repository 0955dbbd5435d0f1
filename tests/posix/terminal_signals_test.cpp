// The handlers the host installs for the terminal's life, and what it leaves.
#include <sys/time.h>

#include <csignal>

#include <gtest/gtest.h>

#include "posix/terminal_signals.h"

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
// background job), and so does SIGTSTP; the break, resize, hang-up, SIGTERM
// and SIGCONT are always caught; the mask is as it was; restore() puts back
// every handler it replaced.
TEST(SignalHandlers, CatchWhatEndsTheProgramKeepIgnoredOnesAndRestoreAll) {
    std::signal(SIGUSR1, SIG_IGN);
    std::signal(SIGUSR2, SIG_DFL);
    std::signal(SIGHUP, SIG_IGN);
    std::signal(SIGCONT, SIG_IGN);
    const sigset_t maskBefore = blockedNow();
    {
        SignalNotes notes;
        SignalHandlers handlers;
        handlers.install(notes);
        EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
        EXPECT_EQ(handlerOf(SIGUSR2), &noteSignal);
        EXPECT_EQ(handlerOf(SIGHUP), &noteSignal);
        EXPECT_EQ(handlerOf(SIGINT), &noteSignal);
        EXPECT_EQ(handlerOf(SIGWINCH), &noteSignal);
        EXPECT_EQ(handlerOf(SIGTSTP), &noteSignal);
        EXPECT_EQ(handlerOf(SIGCONT), &noteSignal);
        const sigset_t maskAfter = blockedNow();
        for (int s = 1; s < NSIG; ++s) EXPECT_EQ(sigismember(&maskAfter, s), sigismember(&maskBefore, s)) << s;
        handlers.restore();
    }
    EXPECT_EQ(handlerOf(SIGUSR1), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGUSR2), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGCONT), SIG_IGN);
    std::signal(SIGUSR1, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGCONT, SIG_DFL);

    std::signal(SIGTSTP, SIG_IGN);
    SignalNotes notes;
    SignalHandlers handlers;
    handlers.install(notes);
    EXPECT_EQ(handlerOf(SIGTSTP), SIG_IGN) << "started ignoring Ctrl+Z: it stays ignored";
    handlers.restore();
    std::signal(SIGTSTP, SIG_DFL);
}

// Held back and never installed (a failure before the first screen):
// restore() lets the signals in again and touches no handler.
TEST(SignalHandlers, HeldBackOnlyTheMaskIsPutBack) {
    std::signal(SIGALRM, SIG_IGN);
    const sigset_t maskBefore = blockedNow();
    SignalHandlers handlers;
    handlers.holdBack();
    const sigset_t held = blockedNow();
    EXPECT_EQ(sigismember(&held, SIGTERM), 1);
    EXPECT_EQ(sigismember(&held, SIGWINCH), 1);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL) << "no handler until install()";
    handlers.restore();
    const sigset_t maskAfter = blockedNow();
    for (int s = 1; s < NSIG; ++s) EXPECT_EQ(sigismember(&maskAfter, s), sigismember(&maskBefore, s)) << s;
    EXPECT_EQ(handlerOf(SIGALRM), SIG_IGN);
    std::signal(SIGALRM, SIG_DFL);
}

// The ending signals interrupt a blocked system call (a write the terminal
// holds up) instead of restarting it; once one has come, SIGALRM wakes such
// a call every second until the handlers are restored, which stops it and
// gives SIGALRM its own disposition back.
TEST(SignalHandlers, AnEndingSignalInterruptsAndKeepsWakingUntilRestored) {
    const auto flagsOf = [](int s) {
        struct sigaction now {};
        sigaction(s, nullptr, &now);
        return now.sa_flags;
    };
    const auto alarmPending = [] {
        itimerval timer{};
        getitimer(ITIMER_REAL, &timer);
        return timer.it_value.tv_sec != 0 || timer.it_value.tv_usec != 0;
    };
    SignalNotes notes;
    SignalHandlers handlers;
    handlers.install(notes);
    EXPECT_EQ(flagsOf(SIGTERM) & SA_RESTART, 0);
    EXPECT_EQ(flagsOf(SIGHUP) & SA_RESTART, 0);
    EXPECT_NE(flagsOf(SIGINT) & SA_RESTART, 0) << "Ctrl+C leaves the roster's reads and writes alone";
    EXPECT_FALSE(alarmPending());
    raise(SIGTERM);
    EXPECT_EQ(notes.ending, SIGTERM);
    EXPECT_TRUE(alarmPending());
    EXPECT_NE(handlerOf(SIGALRM), SIG_DFL);
    EXPECT_EQ(flagsOf(SIGALRM) & SA_RESTART, 0);
    handlers.restore();
    EXPECT_FALSE(alarmPending());
    EXPECT_EQ(handlerOf(SIGALRM), SIG_DFL);
}

}  // namespace corvane
