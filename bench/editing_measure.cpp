#include "editing_measure.h"

#include <cstddef>
#include <string>

#include "launcher.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

// Typical edits: the score question, a score typed key by key, Enter and the
// redraw, again and again; then a save with its pause, and the exit.
void measureEditing(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        RosterFolder folder(o);
        ProgramSession session(o.corvane, {}, folder.path());
        pty::EmulatedTerminal& t = session.terminal();
        if (!t.waitFor(corvaneReady, screenQuiet, stepTimeout).ok()) fail("corvane's first screen did not come", t);
        const double cpuAtFirstScreen = session.cpuSeconds();
        for (int e = 0; e < o.edits; ++e) {
            const std::string score = e % 2 == 0 ? "12345" : "54321";
            const std::string shown = e % 2 == 0 ? "12 345" : "54 321";
            step(session, r.steps, "score question: \"5\"", "5", scoreQuestionShown);
            for (std::size_t j = 0; j < score.size(); ++j) {
                step(session, r.steps, "a digit of the score, echoed", std::string(1, score[j]),
                     scoreDigitEchoed(static_cast<int>(j), score[j]));
            }
            step(session, r.steps, "Enter: question cleared, record redrawn", "\r", scoreRedrawn(shown));
        }
        step(session, r.steps, "save: \"S\" and the confirmation", "S", saveConfirmed);
        step(session, r.steps, "save: the clear after the pause", "", promptAreaCleared);
        const Exit exit = quitCorvane(session);
        const int keys = o.edits * 7 + 1 + 2;  // 5, five digits, Enter; S; A, Y
        r.corvaneCpuPerKeyMs.push_back((cpuOf(exit) - cpuAtFirstScreen) * 1e3 / keys);
        r.of("corvane").rssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        r.corvaneSessionCpuMs.push_back(cpuOf(exit) * 1e3);
        r.floorKb = Launcher::floorKb();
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
            const Exit exit = quitOther(session, editor);
            r.of(editor.name).rssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        }
    }
}

}  // namespace corvane::bench
