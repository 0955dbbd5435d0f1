#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// What one program (hexedit, or else corvane) does while it waits
// --idle-seconds for a key after its first screen, --idle-runs times: its
// CPU time, wake-ups and bytes written.
void measureIdle(const Options& o, Results& r, bool hexedit);

}  // namespace corvane::bench
