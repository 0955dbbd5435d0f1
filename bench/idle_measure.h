#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// What each program (every corvane build, then the other editors) does while it waits
// --idle-seconds for a key after its first screen, --idle-runs times: its
// CPU time, wake-ups and bytes written.
void measureIdle(const Options& o, Results& r);

}  // namespace corvane::bench
