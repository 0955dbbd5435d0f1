#include "posix/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace corvane {

namespace {

// A handler may read it: a lock-free atomic is async-signal-safe.
std::atomic<SignalNotes*> listening{nullptr};
static_assert(std::atomic<SignalNotes*>::is_always_lock_free);

constexpr unsigned wakeSeconds = 1;

// Runs in a handler: sigaction and alarm are async-signal-safe.
void wakeAgain(int) { alarm(wakeSeconds); }

void wakeBlockedWrites() {
    struct sigaction wake {};
    wake.sa_handler = wakeAgain;
    sigemptyset(&wake.sa_mask);
    wake.sa_flags = 0;  // interrupting is its whole point
    sigaction(SIGALRM, &wake, nullptr);
    alarm(wakeSeconds);
}

}  // namespace

void wakeWithinASecond() { alarm(wakeSeconds); }

void noteSignal(int signal) {
    SignalNotes* notes = listening.load();
    if (notes == nullptr) return;
    if (signal == SIGINT) {
        notes->breakRequest = 1;
    } else if (signal == SIGWINCH) {
        notes->resize = 1;
    } else if (signal == SIGTSTP) {
        notes->stop = 1;
    } else if (signal == SIGCONT) {
        notes->resume = 1;
    } else {
        if (notes->ending == 0) notes->ending = signal;
        wakeBlockedWrites();
    }
}

void stopAsJobControlAsks() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction handler {};
    sigaction(SIGTSTP, &byDefault, &handler);
    sigset_t stopAndContinue;
    sigemptyset(&stopAndContinue);
    sigaddset(&stopAndContinue, SIGTSTP);
    sigaddset(&stopAndContinue, SIGCONT);
    sigset_t before;
    sigprocmask(SIG_UNBLOCK, &stopAndContinue, &before);
    raise(SIGTSTP);  // stopped here; SIGCONT's handler runs on the way out
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(SIGTSTP, &handler, nullptr);
}

namespace {

// Caught, and ending nothing.
constexpr int nonEnding[] = {SIGINT, SIGWINCH, SIGTSTP, SIGCONT};

// The ending signals, then the others.
std::vector<int> caughtSignals() {
    constexpr int ending[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
                              SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL,
#ifdef SIGPWR
                              SIGPWR,
#endif
#ifdef SIGSTKFLT
                              SIGSTKFLT,
#endif
    };
    std::vector<int> signals;
    signals.reserve(std::size(ending) + static_cast<std::size_t>(SIGRTMAX - SIGRTMIN + 1) + std::size(nonEnding));
    signals.assign(std::begin(ending), std::end(ending));
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    signals.insert(signals.end(), std::begin(nonEnding), std::end(nonEnding));
    return signals;
}

bool isEnding(int s) { return std::find(std::begin(nonEnding), std::end(nonEnding), s) == std::end(nonEnding); }

// Made once: the waits hold the signals back for every key.
const sigset_t& caughtSet() {
    static const sigset_t set = [] {
        sigset_t made;
        sigemptyset(&made);
        for (const int s : caughtSignals()) sigaddset(&made, s);
        return made;
    }();
    return set;
}

}  // namespace

void SignalHandlers::holdBack() {
    if (heldFrom_) return;
    sigset_t before;
    sigprocmask(SIG_BLOCK, &caughtSet(), &before);
    heldFrom_ = before;
}

void SignalHandlers::install(SignalNotes& notes) {
    listening.store(&notes);
    // SA_RESTART keeps other system calls from failing with EINTR; the waits
    // use ppoll, which a signal always ends. The ending signals go without
    // it: the write loop must see them while the terminal holds it up.
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction ending = action;
    action.sa_flags = SA_RESTART;
    ending.sa_flags = 0;
    // One call a signal both sets the handler and reads the one it
    // replaces. The signals are held back meanwhile, so that one that was
    // ignored and is ignored again at once is never caught: setting SIG_IGN
    // discards it.
    sigset_t before;
    sigprocmask(SIG_BLOCK, &caughtSet(), &before);
    if (heldFrom_) before = *std::exchange(heldFrom_, std::nullopt);
    const std::vector<int> signals = caughtSignals();
    saved_.reserve(signals.size());
    for (const int s : signals) {
        struct sigaction previous {};
        if (sigaction(s, isEnding(s) ? &ending : &action, &previous) != 0) continue;
        if (s == SIGALRM) alarmBefore_ = previous;
        const bool always = s == SIGINT || s == SIGWINCH || s == SIGTERM || s == SIGHUP || s == SIGCONT;
        if (!always && previous.sa_handler == SIG_IGN)
            sigaction(s, &previous, nullptr);
        else
            saved_.emplace_back(s, previous);
    }
    installed_ = true;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void SignalHandlers::restore() {
    if (installed_) {
        // The wake first: with SIGALRM's own disposition back it could end
        // the process as an alarm.
        alarm(0);
        for (const auto& [s, previous] : saved_) sigaction(s, &previous, nullptr);
        saved_.clear();
        sigaction(SIGALRM, &alarmBefore_, nullptr);
        listening.store(nullptr);
        installed_ = false;
    }
    // Held back and never installed: what came meanwhile meets what was
    // there before, the terminal's modes already restored.
    if (heldFrom_) {
        const sigset_t before = *heldFrom_;
        heldFrom_.reset();
        sigprocmask(SIG_SETMASK, &before, nullptr);
    }
}

HeldSignals::HeldSignals() {
    sigprocmask(SIG_BLOCK, &caughtSet(), &previous_);
    waiting_ = previous_;
    for (int s = 1; s < NSIG; ++s) {
        if (sigismember(&caughtSet(), s) == 1) sigdelset(&waiting_, s);
    }
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

double monotonicSeconds() {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) / 1e9;
}

timespec toTimespec(double seconds) {
    if (!(seconds > 0)) return {0, 0};
    // Truncation is the whole seconds here: the span is positive.
    const auto whole = static_cast<time_t>(seconds);
    auto nanos = static_cast<long>((seconds - static_cast<double>(whole)) * 1e9);
    if (nanos > 999'999'999) nanos = 999'999'999;
    return {whole, nanos};
}

}  // namespace corvane
