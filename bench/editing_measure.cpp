#include "editing_measure.h"

#include <cstddef>
#include <string>

#include "corvane_runs.h"
#include "launcher.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "steps.h"
#include "timing.h"

namespace corvane::bench {

double typicalEdits(ProgramSession& session, Steps& steps, int edits, const BoundTerminal& terminal) {
    firstScreen(session, steps, "first complete screen", corvaneReady, terminal);
    const double cpuAtFirstScreen = session.cpuSeconds();
    for (int e = 0; e < edits; ++e) {
        const std::string score = e % 2 == 0 ? "12345" : "54321";
        const std::string shown = e % 2 == 0 ? "12 345" : "54 321";
        step(session, steps, "score question: \"5\"", "5", scoreQuestionShown, terminal);
        for (std::size_t j = 0; j < score.size(); ++j) {
            step(session, steps, "a digit of the score, echoed", std::string(1, score[j]),
                 scoreDigitEchoed(static_cast<int>(j), score[j]), terminal);
        }
        step(session, steps, "Enter: question cleared, record redrawn", "\r", scoreRedrawn(shown), terminal);
    }
    step(session, steps, "save: \"S\" and the confirmation", "S", saveConfirmed, terminal);
    step(session, steps, "save: the clear after the pause", "", promptAreaCleared, terminal);
    return cpuAtFirstScreen;
}

namespace {

// One editing session of the build at `path` on `terminal`: the first
// screen, --edits score edits, a save; its steps go to `steps`. With `f`,
// its peak size, and where `first` also a whole repaint, its CPU time per
// key and where it is resident.
void editingSession(const Options& o, Results& r, const std::string& path, const OutputTerminal& terminal,
                    Steps& steps, ProgramFigures* f, bool first) {
    RosterFolder folder(o);
    const auto session = startCorvane(path, terminal.term, terminal.description, folder.path());
    const double cpuAtFirstScreen = typicalEdits(*session, steps, o.edits, terminal.bound);
    if (f != nullptr && f->mappings.empty()) f->mappings = session->residentByMapping();
    if (first) {
        // A whole frame built again, what the first screen costs beyond the
        // start: the emulated screen is blanked behind the program's back so
        // that only a repaint completes the step.
        session->terminal().wipeScreen();
        step(*session, r.repaint, repaintStep, "\f", corvaneReady, terminal.bound);
    }
    const Exit exit = quitCorvane(*session);
    if (f == nullptr) return;
    f->rssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
    r.floorKb = Launcher::floorKb();
    if (!first) return;
    r.corvaneCpuPerKeyMs.push_back((cpuOf(exit) - cpuAtFirstScreen) * 1e3 / (keysOfEdits(o.edits) + 1));
    r.corvaneSessionCpuMs.push_back(cpuOf(exit) * 1e3);
}

}  // namespace

// Typical edits: the score question, a score typed key by key, Enter and the
// redraw, again and again; then a save with its pause, and the exit. The
// terminal types and the builds take turns.
void measureEditing(const Options& o, Results& r) {
    const std::vector<OutputTerminal> terminals = outputTerminals(o);
    const std::vector<CorvaneRun> runs = corvaneRuns(o);
    noteTerminals(r, terminals);
    for (int s = 0; s < o.sessions; ++s) {
        for (const OutputTerminal& t : terminals) {
            ProgramFigures* f = nullptr;
            for (const CorvaneRun& run : runs)
                if (run.path == o.corvane && run.term == t.term && run.description == t.description) f = &r.of(run.name);
            editingSession(o, r, o.corvane, t, r.steps[t.label], f, &t == &terminals.front());
        }
        // The other builds for their size: the same bytes, so their steps
        // are not filed.
        for (const CorvaneRun& run : runs) {
            if (run.path == o.corvane) continue;
            Steps unused;
            const OutputTerminal& t = terminals.front();
            editingSession(o, r, run.path, t, unused, &r.of(run.name), false);
        }
    }
}

void measureOtherSessions(const Options& o, Results& r) {
    const std::vector<OtherEditor> others = otherEditors(o);
    for (int s = 0; s < o.sessions; ++s) {
        for (const OtherEditor& editor : others) {
            RosterFolder folder(o);
            ProgramSession session(editor.path, editor.arguments, folder.path());
            pty::EmulatedTerminal& t = session.terminal();
            if (!t.waitFor(editor.ready, screenQuiet, stepTimeout).ok())
                fail(editor.name + "'s first screen did not come", t);
            for (const std::string& keys : editor.walk) {
                t.send(keys);
                t.waitFor([](const pty::EmulatedTerminal&) { return true; }, stepQuiet, stepTimeout);
            }
            ProgramFigures& f = r.of(editor.name);
            if (f.mappings.empty()) f.mappings = session.residentByMapping();
            const Exit exit = quitOther(session, editor);
            f.rssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        }
    }
}

}  // namespace corvane::bench
