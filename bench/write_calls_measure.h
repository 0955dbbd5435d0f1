#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// The write() calls that reach the terminal for each settled screen: one
// session of the typical edits per terminal type, run under strace, its
// log cut at every wait for input or time (poll, select, sleep). Files the
// count of each screen that wrote anything, first screen first. Skipped
// when --strace is none.
void measureWriteCalls(const Options& o, Results& r);

}  // namespace corvane::bench
