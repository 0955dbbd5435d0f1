#pragma once

// When a beep sounds where the platform plays each one to its end (a
// Windows console's tone, a browser's oscillator): asked for while others
// sound, it follows them in turn, so a name holding three BEL characters
// sounds three; but at most four are sounding or waiting at once, one
// second of sound, so a refused key held down (auto-repeat, about thirty a
// second) falls silent within a second of being let go.

#include <optional>

namespace corvane {

class BeepQueue {
public:
    static constexpr double length = 0.25;  // seconds of one tone
    static constexpr int most = 4;          // sounding or waiting at once

    // When a beep asked for at `now` starts (now, or when the ones before it
    // end), or nothing when four are already sounding or waiting: it is
    // dropped. `now` comes from a monotonic clock.
    std::optional<double> admit(double now);

private:
    double end_ = 0;  // when the last beep admitted ends
};

}  // namespace corvane
