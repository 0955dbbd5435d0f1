#include "startup_measure.h"

#include <cstdio>
#include <string>

#include "output_bound.h"
#include "program_screens.h"
#include "program_session.h"
#include "pty_terminal.h"
#include "roster_folder.h"
#include "timing.h"
#include "trace.h"

namespace corvane::bench {

void measureStartup(const Options& o, Results& r) {
    Snapshot blank = PtyTerminal().snapshot();
    std::string firstDump;
    for (int i = 0; i < o.runs; ++i) {
        {
            RosterFolder folder(o);
            ProgramSession session(o.corvane, {}, folder.path());
            PtyTerminal& t = session.terminal();
            const auto settled = t.waitSettled(corvaneReady, screenQuiet, stepTimeout);
            if (!settled.ok) fail("corvane's first screen did not come", t);
            r.corvaneStartMs.push_back(millis(settled.lastOutput - session.started()));
            r.corvaneStartCpuMs.push_back(session.cpuSeconds() * 1e3);
            StepFigures& f = r.steps["first complete screen"];
            f.bytes.push_back(static_cast<double>(t.bytesRead()));
            f.bounds.push_back(static_cast<double>(outputLowerBound(blank, t.snapshot())));
            if (firstDump.empty()) firstDump = t.dump();
            r.identicalFirstScreens = r.identicalFirstScreens && t.dump() == firstDump;
            trace("first complete screen", t);
            quitCorvane(session);
        }
        if (o.withHexedit()) {
            RosterFolder folder(o);
            ProgramSession session(o.hexedit, {"ROSTER."}, folder.path());
            const auto settled = session.terminal().waitSettled(hexeditReady, screenQuiet, stepTimeout);
            if (!settled.ok) fail("hexedit's first screen did not come", session.terminal());
            r.hexeditStartMs.push_back(millis(settled.lastOutput - session.started()));
            r.hexeditStartCpuMs.push_back(session.cpuSeconds() * 1e3);
            if (tracing && i == 0) std::fprintf(stderr, "[hexedit first screen]\n%s", session.terminal().dump().c_str());
            trace("hexedit first screen", session.terminal());
            quitHexedit(session);
        }
    }
}

}  // namespace corvane::bench
