#include "editing_measure.h"

#include <cstddef>
#include <string>

#include "launcher.h"
#include "program_screens.h"
#include "program_session.h"
#include "pty_terminal.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

// Typical edits: the score question, a score typed key by key, Enter and the
// redraw, again and again; then a save with its pause, and the exit.
void measureEditing(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        RosterFolder folder(o);
        ProgramSession session(o.corvane, {}, folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(corvaneReady, screenQuiet, stepTimeout).ok) fail("corvane's first screen did not come", t);
        const double cpuAtFirstScreen = session.cpuSeconds();
        for (int e = 0; e < o.edits; ++e) {
            const std::string score = e % 2 == 0 ? "12345" : "54321";
            const std::string shown = e % 2 == 0 ? "12 345" : "54 321";
            step(session, r.steps, "score question: \"5\"", "5", [](const PtyTerminal& p) {
                return rowHas(p, 22, "Enter score:") && p.cursorVisible();
            });
            for (std::size_t j = 0; j < score.size(); ++j) {
                const char digit = score[j];
                step(session, r.steps, "a digit of the score, echoed", std::string(1, digit),
                     [j, digit](const PtyTerminal& p) { return p.rowText(22)[13 + j] == digit; });
            }
            step(session, r.steps, "Enter: question cleared, record redrawn", "\r", [shown](const PtyTerminal& p) {
                const int row = scoreRow(p);
                return row > 0 && rowHas(p, row, shown) && p.rowBlank(22) && !p.cursorVisible();
            });
        }
        step(session, r.steps, "save: \"S\" and the confirmation", "S",
             [](const PtyTerminal& p) { return rowHas(p, 22, "Roster record saved successfully"); });
        step(session, r.steps, "save: the clear after the pause", "",
             [](const PtyTerminal& p) { return p.rowBlank(22); });
        const Exit exit = quitCorvane(session);
        const int keys = o.edits * 7 + 1 + 2;  // 5, five digits, Enter; S; A, Y
        r.corvaneCpuPerKeyMs.push_back((cpuOf(exit) - cpuAtFirstScreen) * 1e3 / keys);
        r.corvaneRssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        r.corvaneSessionCpuMs.push_back(cpuOf(exit) * 1e3);
        r.floorKb = Launcher::floorKb();
    }
}

void measureHexeditSession(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        RosterFolder folder(o);
        ProgramSession session(o.hexedit, {"ROSTER."}, folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(hexeditReady, screenQuiet, stepTimeout).ok) fail("hexedit's first screen did not come", t);
        // Walk about the file: Ctrl+N next line, Ctrl+F forward, Ctrl+P back up, Tab to the text side.
        for (const char* keys : {"\x0e\x0e\x0e\x0e\x0e", "\x06\x06\x06\x06", "\t", "\x10\x10", "\t"}) {
            t.send(keys);
            t.waitSettled([](const PtyTerminal&) { return true; }, stepQuiet, stepTimeout);
        }
        const Exit exit = quitHexedit(session);
        r.hexeditRssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
    }
}

}  // namespace corvane::bench
