#pragma once

// A Windows console through the console API: the screen written cell by
// cell with its colours, keys read as key records, Ctrl+C through the
// control handler, the beep on a thread of its own.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/platform.h"
#include "windows/console_events.h"

namespace corvane {

// Why the program cannot run here: standard input or output is not the
// console (redirected to a file or a pipe, or a terminal that is no
// console, such as mintty without winpty).
enum class ConsoleProblem { InputNotAConsole = 1, OutputNotAConsole };
std::optional<ConsoleProblem> consoleProblem();
// One line without the program's name.
std::string consoleProblemText(ConsoleProblem problem);

// The take-over failed; thrown by the platform's constructor.
struct ConsoleUnusable {
    ConsoleProblem problem;
};

// The tone: 800 Hz for a quarter of a second.
void playTone();

// A Windows console's primitives for the host rules. The picture is drawn
// at the top-left of the console's visible window, and stays in the console
// after the end; a change of the buffer's size, or a window that moved or
// changed its size, counts as a window change, after which the whole window
// is drawn. While the platform lives, the console's control events reach
// `events`: Ctrl+C and Ctrl+Break set the break request; closing the
// console, logging off and shutting down end the program at its next wait
// with ProgramEnd{129} or {143}, nothing saved.
class ConsolePlatform final : public Platform {
public:
    // Takes the console of these handles over; throws ConsoleUnusable if it
    // cannot. `tone` plays one beep to its end.
    ConsolePlatform(HANDLE input, HANDLE output, ConsoleEvents& events, std::function<void()> tone = playTone);
    // Gives the console its modes back if handBack() did not.
    ~ConsolePlatform() override;
    ConsolePlatform(const ConsolePlatform&) = delete;
    ConsolePlatform& operator=(const ConsolePlatform&) = delete;

    bool windowChanged() override;
    WindowSize windowSize() const override;
    void draw(const Screen& picture, bool whole) override;
    std::optional<KeyText> next(Awaited awaited, double until) override;
    bool breakRequested() const override;
    void sound() override;
    double now() override;
    // Lets a sounding beep end; restores the input mode and the cursor's
    // size and visibility; leaves the last picture in the window.
    void handBack(const Screen& last, bool newRow) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace corvane
