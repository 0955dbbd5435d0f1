#include "idle_measure.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

namespace {

void idleRun(const Options& o, ProgramFigures& f, const std::string& name, const std::string& path,
             const std::vector<std::string>& arguments, const Ready& ready,
             const std::function<void(ProgramSession&)>& quit) {
    RosterFolder folder(o);
    ProgramSession session(path, arguments, folder.path());
    pty::EmulatedTerminal& t = session.terminal();
    if (!t.waitFor(ready, screenQuiet, stepTimeout).ok()) fail(name + "'s first screen did not come", t);
    const double cpu0 = session.cpuSeconds();
    const long switches0 = session.voluntarySwitches();
    const std::size_t bytes0 = t.bytesRead();
    const auto until = Clock::now() + std::chrono::seconds(o.idleSeconds);
    while (Clock::now() < until) t.pump(std::chrono::milliseconds(50));
    f.idleUs.push_back((session.cpuSeconds() - cpu0) * 1e6);
    f.idleWakeups.push_back(static_cast<double>(session.voluntarySwitches() - switches0));
    f.idleBytes.push_back(static_cast<double>(t.bytesRead() - bytes0));
    quit(session);
}

}  // namespace

void measureIdle(const Options& o, Results& r) {
    for (int i = 0; i < o.idleRuns; ++i)
        idleRun(o, r.of("corvane"), "corvane", o.corvane, {}, corvaneReady, [](ProgramSession& s) { quitCorvane(s); });
    for (const OtherEditor& editor : otherEditors(o)) {
        for (int i = 0; i < o.idleRuns; ++i)
            idleRun(o, r.of(editor.name), editor.name, editor.path, editor.arguments, editor.ready,
                    [&editor](ProgramSession& s) { quitOther(s, editor); });
    }
}

}  // namespace corvane::bench
