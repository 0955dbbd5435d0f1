#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// corvane's editing sessions, --sessions of --edits score edits each: the
// output cost and response of every step, the CPU time per key, and the
// session's peak resident size.
void measureEditing(const Options& o, Results& r);

// The other editors' counterpart for the memory figures: sessions that walk
// about the same file, the editors taking turns.
void measureOtherSessions(const Options& o, Results& r);

}  // namespace corvane::bench
