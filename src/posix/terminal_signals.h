#pragma once

// The signals the terminal host listens for, and the clock its waits run on.

#include <csignal>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// What the handlers note, for the waits to look at: Ctrl+C is the break
// request; a new window size is noted for the next wait; Ctrl+Z (SIGTSTP)
// asks the program to stop, and SIGCONT says it runs again; every other
// signal caught ends the program. The handlers only take note. A handler
// gets no argument of its own: while SignalHandlers are installed it
// reaches the one SignalNotes they were installed with.
struct SignalNotes {
    volatile std::sig_atomic_t breakRequest = 0;
    volatile std::sig_atomic_t resize = 0;
    volatile std::sig_atomic_t stop = 0;
    volatile std::sig_atomic_t resume = 0;  // SIGCONT
    volatile std::sig_atomic_t ending = 0;  // the first ending signal that came, or 0
};

// Once an ending signal has come, SIGALRM is caught and comes every second
// until the handlers are restored: a write that the terminal holds up is
// interrupted by it, even one that began just after the ending signal's
// handler had run, and the write loop then gives up.
void noteSignal(int signal);
// Once an ending signal has come: the next wake a second from now.
void wakeWithinASecond();

// Stops the program as SIGTSTP's default action does, and returns when it
// is continued; at once where the kernel discards the stop (a process group
// without job control, orphaned).
void stopAsJobControlAsks();

// Puts the handlers in for SIGINT, SIGWINCH, SIGTSTP, SIGCONT and the
// ending signals, and puts back what was there before. The ending signals
// are those whose default would end the program and that reach it from
// outside: SIGTERM, SIGHUP, SIGQUIT, SIGUSR1 ... and the real-time signals.
// Faults of the program's own (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT,
// SIGTRAP, SIGSYS) are left alone: a handler that only takes note would
// return into the fault. An ending signal or
// SIGTSTP that the program was started with ignored stays ignored (it would
// not have ended or stopped it); SIGHUP, SIGTERM and SIGCONT are caught
// always. The ending signals interrupt the system call they come in (no
// SA_RESTART), so that a write blocked by the terminal returns.
//
// holdBack() may come first: the caught signals are then held back until
// install(), which lets in any that came meanwhile to the handlers. The
// terminal host holds them from the take-over and installs the handlers
// once its first screen is out, so that the user sees it a few dozen system
// calls sooner and no signal finds the terminal set up without a handler.
class SignalHandlers {
public:
    void holdBack();
    // The notes are taken into `notes` until restore().
    void install(SignalNotes& notes);
    bool installed() const { return installed_; }
    // What was there before, and the signals let in again where they were
    // only held back.
    void restore();

private:
    std::vector<std::pair<int, struct sigaction>> saved_;
    struct sigaction alarmBefore_ {};  // SIGALRM's, also when it stays ignored
    std::optional<sigset_t> heldFrom_;  // the mask before holdBack()
    bool installed_ = false;
};

// Holds the caught signals back while the notes are checked and input is
// read, and lets them in only inside ppoll: a signal that comes just before
// the wait then ends the wait instead of being slept through.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    const sigset_t* whileWaiting() const { return &waiting_; }

private:
    sigset_t previous_;
    sigset_t waiting_;
};

double monotonicSeconds();
// A time span for ppoll; negative spans are none.
timespec toTimespec(double seconds);

}  // namespace corvane
