#include "paste_measure.h"

#include <chrono>
#include <cstddef>
#include <string>

#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "timing.h"
#include "trace.h"

namespace corvane::bench {

namespace {

// Printable text without a line end, so that nothing in it answers the
// question; no stretch of 255 characters repeats at the same offset.
std::string pasteText(std::size_t bytes) {
    const std::string words = "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod ";
    std::string out;
    out.reserve(bytes);
    for (std::size_t i = 0; out.size() < bytes; ++i) out += words + std::to_string(i) + ' ';
    out.resize(bytes);
    return out;
}

// Today's paste takes seconds: far more than a step may.
constexpr std::chrono::seconds pasteTimeout{120};

}  // namespace

void measurePaste(const Options& o, Results& r) {
    const std::string paste = pasteText(static_cast<std::size_t>(o.pasteKb) * 1024);
    for (int i = 0; i < o.pasteRuns; ++i) {
        RosterFolder folder(o);
        ProgramSession session(o.corvane, {}, folder.path());
        pty::EmulatedTerminal& t = session.terminal();
        if (!t.waitFor(corvaneReady, screenQuiet, stepTimeout).ok()) fail("corvane's first screen did not come", t);
        t.send("2");
        if (!t.waitFor(nameQuestionShown, stepQuiet, stepTimeout).ok()) fail("the name question did not come", t);
        trace("name question", t);
        const double cpuBefore = session.cpuSeconds();
        const auto sent = Clock::now();
        // The echo of the first 255 characters comes long before the program
        // has read the rest: a Backspace behind the paste, its last character
        // erased, shows that it answers keys again.
        t.send(paste + "\x7f");
        const auto settled = t.waitFor(nameTyped(paste.substr(0, lineLimit - 1)), stepQuiet, pasteTimeout);
        if (!settled.ok()) fail("the pasted name did not settle", t);
        r.pasteMs.push_back(millis(settled.lastOutput - sent));
        r.pasteCpuMs.push_back((session.cpuSeconds() - cpuBefore) * 1e3);
        trace("the paste", t);
        // Esc takes the typing back; a one-letter name answers the question.
        t.send("\x1b");
        if (!t.waitFor(nameTyped(""), stepQuiet, stepTimeout).ok()) fail("Esc did not take the paste back", t);
        t.send("P\r");
        if (!t.waitFor(promptAreaCleared, stepQuiet, stepTimeout).ok()) fail("the name was not taken", t);
        quitCorvane(session);
    }
}

}  // namespace corvane::bench
