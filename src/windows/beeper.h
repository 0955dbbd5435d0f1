#pragma once

// The beep, sounded on a thread of its own: Beep() on Windows returns only
// when the tone has ended, and the program goes on while it sounds. Which
// beeps sound is the beep queue's rule (hosting/beep_queue.h).

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "hosting/beep_queue.h"

namespace corvane {

class Beeper {
public:
    // `sound` plays one tone to its end; the thread starts with the first
    // beep, so a run without one has none. `clock` is a monotonic clock in
    // seconds, the steady clock's unless a test gives its own.
    explicit Beeper(std::function<void()> sound, std::function<double()> clock = {});
    ~Beeper();  // finish()
    Beeper(const Beeper&) = delete;
    Beeper& operator=(const Beeper&) = delete;

    // Returns at once; a beep asked for while others sound or wait follows
    // them in turn, unless four already do: then it is dropped.
    void beep();
    // Lets a sounding tone end; those still waiting are dropped. Beeps asked
    // for afterwards are not sounded.
    void finish();

private:
    void run();

    std::function<void()> sound_;
    std::function<double()> clock_;
    BeepQueue queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int waiting_ = 0;
    bool finishing_ = false;
    std::thread worker_;
};

}  // namespace corvane
