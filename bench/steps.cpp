/*
 * Measures one screen change of a running program and files its figures under the step's name.
 * step reads its counters before it sends the keys and again once the screen has settled, while
 * firstScreen counts from the program's start. Both end in trace, which empties the terminal's
 * output buffer.
 */
#include "steps.h"

#include "output_bound.h"
#include "program_screens.h"
#include "timing.h"
#include "trace.h"

namespace corvane::bench {

void step(ProgramSession& session, Steps& steps, const std::string& name, const std::string& keys,
          const pty::TerminalPredicate& ready, const BoundTerminal& terminal) {
    pty::EmulatedTerminal& t = session.terminal();
    t.takeOutput();
    const pty::Snapshot before = t.snapshot();
    const std::size_t bytesBefore = t.bytesRead();
    const double cpuBefore = session.cpuSeconds();
    const auto sent = Clock::now();
    if (!keys.empty()) t.send(keys);
    const auto settled = t.waitFor(ready, stepQuiet, stepTimeout);
    if (!settled.ok()) fail("step '" + name + "' did not complete", t);
    StepFigures& f = steps[name];
    f.byKey = !keys.empty();
    f.bytes.push_back(static_cast<double>(t.bytesRead() - bytesBefore));
    f.bounds.push_back(static_cast<double>(outputLowerBound(before, t.snapshot(), terminal)));
    // The time runs to the last output, so the stepQuiet wait that follows it is not counted.
    f.latencyMs.push_back(millis(settled.lastOutput - sent));
    f.cpuUs.push_back((session.cpuSeconds() - cpuBefore) * 1e6);
    trace(name, t);
}

void firstScreen(ProgramSession& session, Steps& steps, const std::string& name,
                 const pty::TerminalPredicate& ready, const BoundTerminal& terminal) {
    pty::EmulatedTerminal& t = session.terminal();
    // A new terminal of the same size that was fed nothing supplies the blank screen for the
    // bound.
    const pty::Snapshot blank = pty::EmulatedTerminal(t.rows(), t.cols()).snapshot();
    if (!t.waitFor(ready, screenQuiet, stepTimeout).ok()) fail(name + " did not come", t);
    StepFigures& f = steps[name];
    // No earlier count is subtracted, so this must be the session's first measurement.
    f.bytes.push_back(static_cast<double>(t.bytesRead()));
    f.bounds.push_back(static_cast<double>(outputLowerBound(blank, t.snapshot(), terminal)));
    trace(name, t);
}

}  // namespace corvane::bench
