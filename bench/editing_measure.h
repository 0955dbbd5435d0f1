#pragma once

#include "options.h"
#include "program_session.h"
#include "results.h"
#include "steps.h"

namespace corvane::bench {

// The typical edits of one corvane session, each step filed in `steps`:
// the first screen, `edits` times the score question, a score typed key by
// key and Enter, then a save and the clear after its pause. Returns the
// program's CPU time at its first screen, in seconds; the exit is left to
// the caller.
double typicalEdits(ProgramSession& session, Steps& steps, int edits, int colours);
// The keys those edits take, with the A and Y of the exit: 5, five digits,
// Enter for each edit; S.
constexpr int keysOfEdits(int edits) { return edits * 7 + 1 + 2; }

// corvane's editing sessions, --sessions of --edits score edits each: the
// output cost and response of every step, the CPU time per key, and the
// session's peak resident size.
void measureEditing(const Options& o, Results& r);

// The other editors' counterpart for the memory figures: sessions that walk
// about the same file, the editors taking turns.
void measureOtherSessions(const Options& o, Results& r);

}  // namespace corvane::bench
