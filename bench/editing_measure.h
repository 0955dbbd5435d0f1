#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// corvane's editing sessions, --sessions of --edits score edits each: the
// output cost and response of every step, the CPU time per key, and the
// session's peak resident size.
void measureEditing(const Options& o, Results& r);

// hexedit's counterpart for the memory figures: sessions that walk about the
// same file.
void measureHexeditSession(const Options& o, Results& r);

}  // namespace corvane::bench
