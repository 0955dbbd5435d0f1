#pragma once

#include "options.h"
#include "output_bound.h"
#include "program_session.h"
#include "results.h"
#include "steps.h"

namespace corvane::bench {

// The typical edits of one corvane session, each step filed in `steps`:
// the first screen, `edits` times the score question, a score typed key by
// key and Enter, then a save and the clear after its pause. Returns the
// program's CPU time at its first screen, in seconds; the exit is left to
// the caller.
double typicalEdits(ProgramSession& session, Steps& steps, int edits, const BoundTerminal& terminal);
// The keys those edits take, with the A and Y of the exit: 5, five digits,
// Enter for each edit; S.
constexpr int keysOfEdits(int edits) { return edits * 7 + 1 + 2; }

// corvane's editing sessions, --sessions of --edits score edits each on
// every terminal type, the types taking turns: the output cost of every
// step; on the first type the response, the CPU time per key and the peak
// resident size, and that size for the other builds (corvaneRuns).
void measureEditing(const Options& o, Results& r);

// The other editors' counterpart for the memory figures: sessions that walk
// about the same file, the editors taking turns.
void measureOtherSessions(const Options& o, Results& r);

}  // namespace corvane::bench
