/*
 * Starts a fresh session in a fresh folder for each idle run, waits for its first screen, and
 * files how far its CPU time, voluntary context switches and bytes read have moved over the idle
 * time. The session is quit only after the figures are taken, so the exit does not count.
 */
#include "idle_measure.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "corvane_runs.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

namespace {

void idleRun(const Options& o, ProgramFigures& f, const std::string& name, ProgramSession& session, const Ready& ready) {
    pty::EmulatedTerminal& t = session.terminal();
    if (!t.waitFor(ready, screenQuiet, stepTimeout).ok()) fail(name + "'s first screen did not come", t);
    // The starting values are read after the first screen, which leaves the start-up out of the
    // differences.
    const double cpu0 = session.cpuSeconds();
    const long switches0 = session.voluntarySwitches();
    const std::size_t bytes0 = t.bytesRead();
    // Pumping the terminal during the wait lets bytesRead() count what the program writes
    // meanwhile. The deadline is checked between pumps, so the wait can run slightly over.
    const auto until = Clock::now() + std::chrono::seconds(o.idleSeconds);
    while (Clock::now() < until) t.pump(std::chrono::milliseconds(50));
    f.idleUs.push_back((session.cpuSeconds() - cpu0) * 1e6);
    f.idleWakeups.push_back(static_cast<double>(session.voluntarySwitches() - switches0));
    f.idleBytes.push_back(static_cast<double>(t.bytesRead() - bytes0));
}

}  // namespace

void measureIdle(const Options& o, Results& r) {
    for (const CorvaneRun& run : corvaneRuns(o)) {
        for (int i = 0; i < o.idleRuns; ++i) {
            RosterFolder folder(o);
            const auto session = startCorvane(run.path, run.term, run.description, folder.path());
            idleRun(o, r.of(run.name), run.name, *session, corvaneReady);
            quitCorvane(*session);
        }
    }
    for (const OtherEditor& editor : otherEditors(o)) {
        for (int i = 0; i < o.idleRuns; ++i) {
            RosterFolder folder(o);
            ProgramSession session(editor.path, editor.arguments, folder.path());
            idleRun(o, r.of(editor.name), editor.name, session, editor.ready);
            quitOther(session, editor);
        }
    }
}

}  // namespace corvane::bench
