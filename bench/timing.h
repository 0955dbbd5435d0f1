#pragma once

#include <sys/time.h>

#include <chrono>

#include "launcher.h"
#include "program_session.h"

namespace corvane::bench {

// A step's screen is complete once it shows what it should and no output has
// come for stepQuiet; a first screen must stay quiet for screenQuiet, the
// figure the report quotes. A screen not complete within stepTimeout fails
// the run.
constexpr std::chrono::milliseconds stepQuiet{50};
constexpr std::chrono::milliseconds screenQuiet{100};
constexpr std::chrono::seconds stepTimeout{5};

inline double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// User + system time of an ended program, from its rusage.
inline double cpuOf(const Exit& e) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(e.usage.ru_utime) + seconds(e.usage.ru_stime);
}

}  // namespace corvane::bench
