#include "terminal_signals.h"

#include <cmath>
#include <initializer_list>

namespace corvane {

volatile std::sig_atomic_t breakNoted = 0;
volatile std::sig_atomic_t endingSignal = 0;

void noteSignal(int signal) {
    if (signal == SIGINT)
        breakNoted = 1;
    else if (endingSignal == 0)
        endingSignal = signal;
}

namespace {

// SIGWINCH belongs to ncurses, which turns it into KEY_RESIZE.
sigset_t wakingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&set, s);
    return set;
}

}  // namespace

HeldSignals::HeldSignals() {
    const sigset_t set = wakingSignals();
    sigprocmask(SIG_BLOCK, &set, &previous_);
    waiting_ = previous_;
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigdelset(&waiting_, s);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

double monotonicSeconds() {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) / 1e9;
}

timespec toTimespec(double seconds) {
    const double whole = std::floor(seconds);
    return {static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

}  // namespace corvane
