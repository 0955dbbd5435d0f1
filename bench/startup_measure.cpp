#include "startup_measure.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "support/pty/terminal_image.h"
#include "timing.h"
#include "trace.h"

namespace corvane::bench {

namespace {

// One start of another editor: to its complete first screen, then out.
void startOther(const Options& o, Results& r, const OtherEditor& editor, bool first) {
    RosterFolder folder(o);
    ProgramSession session(editor.path, editor.arguments, folder.path());
    pty::EmulatedTerminal& t = session.terminal();
    const auto settled = t.waitFor(editor.ready, screenQuiet, stepTimeout);
    if (!settled.ok()) fail(editor.name + "'s first screen did not come", t);
    ProgramFigures& f = r.of(editor.name);
    f.startMs.push_back(millis(settled.lastOutput - session.started()));
    f.startCpuMs.push_back(session.cpuSeconds() * 1e3);
    f.startFaults.push_back(static_cast<double>(session.minorFaults()));
    if (tracing && first) std::fprintf(stderr, "[%s first screen]\n%s", editor.name.c_str(), test::dumpOf(t).c_str());
    trace(editor.name + " first screen", t);
    quitOther(session, editor);
}

// The floor: corvane's first screen written by a program that does nothing
// else, from a file in its folder.
void startFloor(const Options& o, Results& r, const std::string& screen) {
    RosterFolder folder(o);
    const std::string file = folder.path() + "/first-screen";
    std::ofstream(file, std::ios::binary) << screen;
    ProgramSession session(o.floor, {file}, folder.path());
    pty::EmulatedTerminal& t = session.terminal();
    const auto settled = t.waitFor(corvaneReady, screenQuiet, stepTimeout);
    if (!settled.ok()) fail("the floor's screen did not come", t);
    ProgramFigures& f = r.of(floorName);
    f.startMs.push_back(millis(settled.lastOutput - session.started()));
    f.startCpuMs.push_back(session.cpuSeconds() * 1e3);
    f.startFaults.push_back(static_cast<double>(session.minorFaults()));
}

}  // namespace

void measureStartup(const Options& o, Results& r) {
    const std::vector<OtherEditor> others = otherEditors(o);
    std::string firstDump;
    for (int i = 0; i < o.runs; ++i) {
        {
            RosterFolder folder(o);
            ProgramSession session(o.corvane, {}, folder.path());
            pty::EmulatedTerminal& t = session.terminal();
            const auto settled = t.waitFor(corvaneReady, screenQuiet, stepTimeout);
            if (!settled.ok()) fail("corvane's first screen did not come", t);
            ProgramFigures& corvane = r.of("corvane");
            corvane.startMs.push_back(millis(settled.lastOutput - session.started()));
            corvane.startCpuMs.push_back(session.cpuSeconds() * 1e3);
            corvane.startFaults.push_back(static_cast<double>(session.minorFaults()));
            if (firstDump.empty()) firstDump = test::dumpOf(t), r.corvaneFirstScreen = t.output();
            r.identicalFirstScreens = r.identicalFirstScreens && test::dumpOf(t) == firstDump;
            trace("first complete screen", t);
            quitCorvane(session);
        }
        for (const OtherEditor& editor : others) startOther(o, r, editor, i == 0);
        if (o.floor != "none") startFloor(o, r, r.corvaneFirstScreen);
    }
}

}  // namespace corvane::bench
