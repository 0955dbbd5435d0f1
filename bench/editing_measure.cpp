#include "editing_measure.h"

#include <cstddef>
#include <string>

#include "launcher.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "steps.h"
#include "terminal_colours.h"
#include "timing.h"

namespace corvane::bench {

double typicalEdits(ProgramSession& session, Steps& steps, int edits, int colours) {
    firstScreen(session, steps, "first complete screen", corvaneReady, colours);
    const double cpuAtFirstScreen = session.cpuSeconds();
    for (int e = 0; e < edits; ++e) {
        const std::string score = e % 2 == 0 ? "12345" : "54321";
        const std::string shown = e % 2 == 0 ? "12 345" : "54 321";
        step(session, steps, "score question: \"5\"", "5", scoreQuestionShown, colours);
        for (std::size_t j = 0; j < score.size(); ++j) {
            step(session, steps, "a digit of the score, echoed", std::string(1, score[j]),
                 scoreDigitEchoed(static_cast<int>(j), score[j]), colours);
        }
        step(session, steps, "Enter: question cleared, record redrawn", "\r", scoreRedrawn(shown), colours);
    }
    step(session, steps, "save: \"S\" and the confirmation", "S", saveConfirmed, colours);
    step(session, steps, "save: the clear after the pause", "", promptAreaCleared, colours);
    return cpuAtFirstScreen;
}

namespace {

// One session on terminal type `term`: the first screen, --edits score
// edits, a save; its CPU time per key and peak size go to `f` when given.
void editingSession(const Options& o, Results& r, const std::string& term, ProgramFigures* f) {
    Steps& steps = r.steps[term];
    RosterFolder folder(o);
    ProgramSession session(o.corvane, {}, folder.path(), term);
    const int colours = terminalColours(term);
    const double cpuAtFirstScreen = typicalEdits(session, steps, o.edits, colours);
    if (f != nullptr) {
        // A whole frame built again, what the first screen costs beyond the
        // start: the emulated screen is blanked behind the program's back so
        // that only a repaint completes the step.
        session.terminal().wipeScreen();
        step(session, r.repaint, repaintStep, "\f", corvaneReady, colours);
        if (f->mappings.empty()) f->mappings = session.residentByMapping();
    }
    const Exit exit = quitCorvane(session);
    if (f == nullptr) return;
    r.corvaneCpuPerKeyMs.push_back((cpuOf(exit) - cpuAtFirstScreen) * 1e3 / (keysOfEdits(o.edits) + 1));
    f->rssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
    r.corvaneSessionCpuMs.push_back(cpuOf(exit) * 1e3);
    r.floorKb = Launcher::floorKb();
}

}  // namespace

// Typical edits: the score question, a score typed key by key, Enter and the
// redraw, again and again; then a save with its pause, and the exit. The
// terminal types take turns; the first one's sessions give the CPU time per
// key and the memory.
void measureEditing(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        for (const std::string& term : o.terms)
            editingSession(o, r, term, term == o.terms.front() ? &r.of("corvane") : nullptr);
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
