#include "idle_measure.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "program_screens.h"
#include "program_session.h"
#include "pty_terminal.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

void measureIdle(const Options& o, Results& r, bool hexedit) {
    for (int i = 0; i < o.idleRuns; ++i) {
        RosterFolder folder(o);
        ProgramSession session(hexedit ? o.hexedit : o.corvane,
                               hexedit ? std::vector<std::string>{"ROSTER."} : std::vector<std::string>{},
                               folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(hexedit ? hexeditReady : corvaneReady, screenQuiet, stepTimeout).ok)
            fail("the first screen did not come", t);
        const double cpu0 = session.cpuSeconds();
        const long switches0 = session.voluntarySwitches();
        const std::size_t bytes0 = t.bytesRead();
        const auto until = Clock::now() + std::chrono::seconds(o.idleSeconds);
        while (Clock::now() < until) t.pump(std::chrono::milliseconds(50));
        const double idleUs = (session.cpuSeconds() - cpu0) * 1e6;
        const double wakeups = static_cast<double>(session.voluntarySwitches() - switches0);
        const double bytes = static_cast<double>(t.bytesRead() - bytes0);
        (hexedit ? r.hexeditIdleUs : r.corvaneIdleUs).push_back(idleUs);
        (hexedit ? r.hexeditIdleWakeups : r.corvaneIdleWakeups).push_back(wakeups);
        (hexedit ? r.hexeditIdleBytes : r.corvaneIdleBytes).push_back(bytes);
        if (hexedit)
            quitHexedit(session);
        else
            quitCorvane(session);
    }
}

}  // namespace corvane::bench
