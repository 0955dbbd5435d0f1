#pragma once

// The signals the terminal host listens for, and the clock its waits run on.
// No terminal library here.

#include <csignal>
#include <ctime>

namespace corvane {

// Ctrl+C is the break request; SIGTERM and SIGHUP end the program. The
// handlers only take note: the waits look at the notes.
extern volatile std::sig_atomic_t breakNoted;
extern volatile std::sig_atomic_t endingSignal;

// The handler for SIGINT, SIGTERM and SIGHUP.
void noteSignal(int signal);

// Holds the waking signals back while the notes are checked and input is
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
timespec toTimespec(double seconds);

}  // namespace corvane
