#include "program_screens.h"

#include <chrono>
#include <stdexcept>

#include "timing.h"

namespace corvane::bench {

namespace {

using namespace std::chrono_literals;

const std::string commandLine = "[S]ave   [A]bort to DOS   [1-8] Edit";

}  // namespace

void fail(const std::string& what, const PtyTerminal& terminal) {
    throw std::runtime_error(what + "\n" + terminal.dump());
}

bool rowHas(const PtyTerminal& t, int row, const std::string& text) { return t.rowText(row).find(text) != std::string::npos; }

bool corvaneReady(const PtyTerminal& t) { return rowHas(t, 21, commandLine) && rowHas(t, 6, "1.  Record  0"); }

bool hexeditReady(const PtyTerminal& t) {
    return t.rowText(1).rfind("00000000", 0) == 0 && rowHas(t, 25, "ROSTER.");
}

int scoreRow(const PtyTerminal& t) {
    for (int r = 1; r <= 25; ++r)
        if (rowHas(t, r, "5.  Score")) return r;
    return 0;
}

Exit quitCorvane(ProgramSession& session) {
    PtyTerminal& t = session.terminal();
    t.send("A");
    if (!t.waitSettled([](const PtyTerminal& s) { return rowHas(s, 22, "Are you sure"); }, 20ms, stepTimeout).ok)
        fail("the exit question did not come", t);
    t.send("Y");
    auto exit = session.waitExit(5s);
    if (!exit) fail("corvane did not end after A, Y", t);
    return *exit;
}

Exit quitHexedit(ProgramSession& session) {
    session.terminal().send("\x03");  // Ctrl+C: leave without saving
    auto exit = session.waitExit(5s);
    if (!exit) fail("hexedit did not end after Ctrl+C", session.terminal());
    return *exit;
}

}  // namespace corvane::bench
