#pragma once

#include <memory>
#include <optional>

#include "console/host.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "terminal/terminal_problem.h"

namespace corvane {

// Whether the program can run here: standard input and output are both
// terminals, open for reading and for writing, and TERM names a type. If
// not, what is wrong. Whether the type is known and can move the cursor is
// found when the host takes the terminal over, which throws
// TerminalUnusable if not.
std::optional<TerminalProblem> terminalProblem();

// The console's host on a real terminal, through termios and terminfo.
// Ctrl+C stays a signal (the break request); Ctrl+S, Ctrl+Q and Ctrl+\ are
// plain keys. Ctrl+Z (SIGTSTP) hands the terminal back and stops the
// program; when it is continued it takes the terminal again and paints the
// whole screen. A hang-up, SIGTERM and every other signal that would end the
// process end the program: the waits, pollKey and a write that the terminal
// holds up throw ProgramEnd{128 + the signal}. Resizing the window and
// Ctrl+L paint the whole screen again and reach the program as no key; while
// the window is smaller than 80 x 24 every other key is refused with the
// beep. The locale's character set (LC_CTYPE) must be set before.
class TerminalHost : public Host {
public:
    // Takes the terminal over; throws TerminalUnusable if it cannot.
    TerminalHost();
    // Hands the terminal back as it was if close() did not.
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override;
    double now() override;
    void sleepUntil(double until) override;
    // Restores the terminal's modes and leaves the screen's last picture on
    // the terminal's normal screen, the cursor shown where the model has it.
    void close(const Screen& screen) override;

private:
    struct Terminal;
    std::unique_ptr<Terminal> terminal_;
};

}  // namespace corvane
