#include "startup_measure.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "corvane_runs.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "support/pty/terminal_image.h"
#include "timing.h"
#include "trace.h"

namespace corvane::bench {

namespace {

void file(ProgramFigures& f, ProgramSession& session, const pty::WaitResult& settled) {
    const double ms = millis(settled.lastOutput - session.started());
    f.startMs.push_back(ms);
    f.startSeriesMs.back().push_back(ms);
    f.startCpuMs.push_back(session.cpuSeconds() * 1e3);
    f.startFaults.push_back(static_cast<double>(session.minorFaults()));
}

// One start of a corvane build: to its complete first screen, then out.
void startOne(const Options& o, Results& r, const CorvaneRun& run, std::string& firstDump) {
    RosterFolder folder(o);
    const auto session = startCorvane(run.path, run.term, run.description, folder.path());
    pty::EmulatedTerminal& t = session->terminal();
    const auto settled = t.waitFor(corvaneReady, screenQuiet, stepTimeout);
    if (!settled.ok()) fail(run.name + "'s first screen did not come", t);
    file(r.of(run.name), *session, settled);
    if (run.name == "corvane") {
        if (firstDump.empty()) firstDump = test::dumpOf(t), r.corvaneFirstScreen = t.output();
        r.identicalFirstScreens = r.identicalFirstScreens && test::dumpOf(t) == firstDump;
        trace("first complete screen", t);
    }
    quitCorvane(*session);
}

// One start of another editor: to its complete first screen, then out.
void startOther(const Options& o, Results& r, const OtherEditor& editor, bool first) {
    RosterFolder folder(o);
    ProgramSession session(editor.path, editor.arguments, folder.path());
    pty::EmulatedTerminal& t = session.terminal();
    const auto settled = t.waitFor(editor.ready, screenQuiet, stepTimeout);
    if (!settled.ok()) fail(editor.name + "'s first screen did not come", t);
    file(r.of(editor.name), session, settled);
    if (tracing && first) std::fprintf(stderr, "[%s first screen]\n%s", editor.name.c_str(), test::dumpOf(t).c_str());
    trace(editor.name + " first screen", t);
    quitOther(session, editor);
}

// The floor: corvane's first screen written by a program that does nothing
// else, from a file in its folder.
void startFloor(const Options& o, Results& r, const std::string& screen) {
    RosterFolder folder(o);
    const std::string path = folder.path() + "/first-screen";
    std::ofstream(path, std::ios::binary) << screen;
    ProgramSession session(o.floor, {path}, folder.path());
    pty::EmulatedTerminal& t = session.terminal();
    const auto settled = t.waitFor(corvaneReady, screenQuiet, stepTimeout);
    if (!settled.ok()) fail("the floor's screen did not come", t);
    file(r.of(floorName), session, settled);
}

}  // namespace

void measureStartup(const Options& o, Results& r) {
    const std::vector<CorvaneRun> runs = corvaneRuns(o);
    const std::vector<OtherEditor> others = otherEditors(o);
    std::string firstDump;
    for (int s = 0; s < o.series; ++s) {
        for (const CorvaneRun& run : runs) r.of(run.name).startSeriesMs.emplace_back();
        for (const OtherEditor& editor : others) r.of(editor.name).startSeriesMs.emplace_back();
        if (o.floor != "none") r.of(floorName).startSeriesMs.emplace_back();
        // The programs take turns within a series, so that what else the
        // machine does falls on each alike.
        for (int i = 0; i < o.runs; ++i) {
            for (const CorvaneRun& run : runs) startOne(o, r, run, firstDump);
            for (const OtherEditor& editor : others) startOther(o, r, editor, s == 0 && i == 0);
            // The floor needs corvane's first screen, which its first start gave.
            if (o.floor != "none") startFloor(o, r, r.corvaneFirstScreen);
        }
    }
}

}  // namespace corvane::bench
