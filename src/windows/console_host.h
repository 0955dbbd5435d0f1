#pragma once

// The console's host in a Windows console, through the console API: the
// screen written cell by cell with its colours, keys read as key records,
// Ctrl+C through the control handler, the beep on a thread of its own.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/host.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "windows/console_events.h"

namespace corvane {

// Why the program cannot run here: standard input or output is not the
// console (redirected to a file or a pipe, or a terminal that is no
// console, such as mintty without winpty).
enum class ConsoleProblem { InputNotAConsole = 1, OutputNotAConsole };
std::optional<ConsoleProblem> consoleProblem();
// One line without the program's name.
std::string consoleProblemText(ConsoleProblem problem);

// The take-over failed; thrown by the host's constructor.
struct ConsoleUnusable {
    ConsoleProblem problem;
};

// The tone: 800 Hz for a quarter of a second.
void playTone();

// The picture is drawn at the top-left of the console's visible window, and
// stays in the console after the end. A window smaller than 80 x 24 shows
// the size notice, and every key but Ctrl+L is refused with the beep while
// it is that small; a change of the buffer's size (and Ctrl+L) paints the
// whole window again. While the host lives, the console's control events
// reach `events`: Ctrl+C and Ctrl+Break set the break request; closing the
// console, logging off and shutting down end the program at its next wait
// with ProgramEnd{129} or {143}, nothing saved.
class ConsoleHost final : public Host {
public:
    // Takes the console of these handles over; throws ConsoleUnusable if it
    // cannot. `tone` plays one beep to its end.
    ConsoleHost(HANDLE input, HANDLE output, ConsoleEvents& events, std::function<void()> tone = playTone);
    // Hands the console back as close() does, if close() did not.
    ~ConsoleHost() override;
    ConsoleHost(const ConsoleHost&) = delete;
    ConsoleHost& operator=(const ConsoleHost&) = delete;

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override;
    double now() override;
    void sleepUntil(double until) override;
    // Lets a sounding beep end; restores the input mode and the cursor's
    // size and visibility; leaves the last picture in the window, the
    // cursor where the model has it, or at the start of the next row if
    // that is not column 1, so that a shell's prompt starts a row of its own.
    void close(const Screen& screen) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace corvane
