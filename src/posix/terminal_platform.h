#pragma once

#include <unistd.h>

#include <memory>
#include <optional>

#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/platform.h"
#include "posix/locale_charset.h"
#include "posix/terminal_signals.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_problem.h"

namespace corvane {

// The terminal's two ends: standard input and output in the program.
struct TerminalEnds {
    int input = STDIN_FILENO;
    int output = STDOUT_FILENO;
};

// Whether the program can run here: both ends are terminals, open for
// reading and for writing, and TERM names a type. If not, what is wrong.
// Whether the type is known and can move the cursor is found when its
// description is read (describeTerminal), which throws TerminalUnusable if
// not.
std::optional<TerminalProblem> terminalProblem(TerminalEnds ends = {});

// A real terminal's primitives for the host rules, through termios and the
// terminal's description. Ctrl+C stays a signal (the break request);
// Ctrl+S, Ctrl+Q and Ctrl+\ are plain keys. Ctrl+Z (SIGTSTP) hands the
// terminal back and stops the program; when it is continued it takes the
// terminal again and the window's content counts as lost. A hang-up,
// SIGTERM and every other signal that would end the process end the
// program: the waits and a write that the terminal holds up throw
// ProgramEnd{128 + the signal}. End of file and EIO on input are a hang-up;
// a descriptor that is not open or not readable (EBADF, EINVAL, POLLNVAL)
// is an unusable terminal (TerminalUnusable), whichever call finds it; EINTR
// is tried again, EAGAIN waited out. The glyphs and keys are in the
// character set `charset` says, decoded as it says.
class TerminalPlatform final : public Platform {
public:
    using Clock = double (*)();

    // Takes the terminal over: its modes, the signal handlers (noting into
    // `notes`), the take-over sequence sent with the first picture. Throws
    // TerminalUnusable if it cannot.
    TerminalPlatform(TerminalEnds ends, TerminalDescription description, SignalNotes& notes,
                     LocaleCharset charset = currentLocaleCharset(), Clock clock = monotonicSeconds);
    // The same, with the description read by `describe` from the output
    // straight into the host's heap object (a description is some 6 kB: no
    // copy of it on the stack).
    using Describe = TerminalDescription (*)(int outputFd);
    TerminalPlatform(TerminalEnds ends, Describe describe, SignalNotes& notes,
                     LocaleCharset charset = currentLocaleCharset(), Clock clock = monotonicSeconds);
    // Gives the terminal its modes back if handBack() did not.
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    bool windowChanged() override;
    WindowSize windowSize() const override;
    void draw(const Screen& picture, bool whole) override;
    std::optional<KeyText> next(Awaited awaited, double until) override;
    bool breakRequested() const override;
    void sound() override;
    double now() override;
    // Restores the terminal's modes and leaves the last picture on the
    // terminal's normal screen.
    void handBack(const Screen& last, bool newRow) override;

private:
    struct Terminal;
    std::unique_ptr<Terminal> terminal_;
};

}  // namespace corvane
