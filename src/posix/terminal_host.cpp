// The console's host on a real terminal: the terminal's life from take-over
// to hand-back, the frames sent to it, and the waits in between.
#include "posix/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/failure.h"
#include "console/size_notice.h"
#include "terminal/glyphs.h"
#include "terminal/hand_over.h"
#include "terminal/key_reader.h"
#include "terminal/renderer.h"
#include "terminal/terminal_description.h"
#include "posix/terminal_io.h"
#include "posix/terminal_signals.h"
#include "terminal/terminfo_setup.h"
#include "posix/tty_modes.h"

namespace corvane {

namespace {

// A paste arrives in pieces of this size; the tty holds about as much.
constexpr std::size_t readLimit = 4096;

// A terminal opened the wrong way round (corvane 1</dev/tty) is a terminal
// all the same, but one the program cannot use.
bool openFor(int fd, int unwanted) { return (fcntl(fd, F_GETFL) & O_ACCMODE) != unwanted; }

}  // namespace

std::optional<TerminalProblem> terminalProblem() {
    if (!isatty(STDIN_FILENO)) return TerminalProblem::InputNotATerminal;
    if (!isatty(STDOUT_FILENO)) return TerminalProblem::OutputNotATerminal;
    if (!openFor(STDIN_FILENO, O_WRONLY)) return TerminalProblem::InputNotReadable;
    if (!openFor(STDOUT_FILENO, O_RDONLY)) return TerminalProblem::OutputNotWritable;
    // The type itself is looked up once, when the host takes the terminal over.
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return TerminalProblem::NoType;
    return std::nullopt;
}

struct TerminalHost::Terminal {
    // Made in place once, before anything else: throws TerminalUnusable for
    // a type that cannot be used.
    TerminalDescription description = describeTerminal();
    GlyphTable glyphs{description, std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0};
    KeyReader reader;
    TerminalPicture picture;
    TerminalSize size;
    termios cooked{};
    SignalHandlers signals;
    std::string out;  // bytes not yet sent: bells, then a frame
    std::string input;

    // The screen last presented: what a repaint paints and what is handed
    // back after an unexpected exception, when the console is gone.
    Screen model;
    bool presented = false;
    bool hungUp = false;
    bool abandoned = false;  // an ending signal came while it held output up: nothing more is sent
    bool closed = false;

    void open();
    [[noreturn]] void hangUp();
    bool notesPending() const;
    void checkNotes();
    void stopAndTakeBack();
    void takeBack();
    bool refusedWhileSmall(const KeyText& key);
    WriteResult send();
    void flush();
    void present(const Screen& s, bool force);
    void repaint();
    bool readInput(int timeoutMs);
    std::optional<KeyText> takeKey();
    std::optional<KeyText> waitKey(bool wakeOnBreak);
    void sleepUntil(double until);
    void close(const Screen& s);
};

void TerminalHost::Terminal::open() {
    if (tcgetattr(STDIN_FILENO, &cooked) != 0) throw TerminalUnusable{TerminalProblem::ModesUnreadable};
    reader = KeyReader(description.keys);
    size = terminalSize(STDOUT_FILENO);

    // The handlers first: a signal from here on finds the modes to restore.
    signals.install();
    const termios raw = rawModes(cooked);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        signals.restore();
        throw TerminalUnusable{TerminalProblem::ModesUnsettable};
    }
    // Left for the first frame's write: the set-up and the first screen go
    // out together.
    out = takeOverSequence(description);
    noteTakeOver(picture, description);
}

void TerminalHost::Terminal::hangUp() {
    hungUp = true;
    out.clear();
    throw ProgramEnd{128 + SIGHUP};
}

// Whether checkNotes has something to do: looked at with the signals held
// back, just before a wait lets them in.
bool TerminalHost::Terminal::notesPending() const {
    return hungUp || endingSignal != 0 || stopNoted != 0 || continueNoted != 0 || resizeNoted != 0;
}

void TerminalHost::Terminal::checkNotes() {
    if (hungUp) hangUp();
    // SIGHUP too may come from kill(1) with the terminal still there: the
    // hand-back is tried, and costs one failing write if it has gone.
    if (const int signal = endingSignal; signal != 0) throw ProgramEnd{128 + signal};
    if (stopNoted != 0) stopAndTakeBack();
    if (continueNoted != 0) takeBack();
    if (resizeNoted != 0) {
        resizeNoted = 0;
        size = terminalSize(STDOUT_FILENO);
        repaint();
    }
}

// Job control: Ctrl+Z (the tty's suspend character) or SIGTSTP from outside.
// The terminal is handed back as at the end, but without the last picture:
// while the program is stopped the shell's screen is what the user sees. A
// question that was open goes on where it was, since the stop happens
// inside the wait that it was in.
void TerminalHost::Terminal::stopAndTakeBack() {
    stopNoted = 0;
    flush();
    out += suspendSequence(description);
    flush();
    tcsetattr(STDIN_FILENO, TCSANOW, &cooked);
    // Where nothing does job control (an orphaned process group) the kernel
    // discards the stop: the terminal is taken back at once all the same.
    stopAsJobControlAsks();
    takeBack();
}

// After SIGCONT, whether the stop was ours or a SIGSTOP the program could
// not see: the shell has set its own modes and screen meanwhile. The raw
// modes, the alternate screen and the window's size again, and the whole
// screen painted.
void TerminalHost::Terminal::takeBack() {
    continueNoted = 0;
    resizeNoted = 0;
    const termios raw = rawModes(cooked);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    size = terminalSize(STDOUT_FILENO);
    out += takeOverSequence(description);
    forgetPicture(picture);
    noteTakeOver(picture, description);
    if (presented) present(model, true);
    flush();
}

// Smaller than 80 x 24 the screen cannot be seen whole: a key acting there
// would act blind. Every key is refused with the beep; Ctrl+C (a signal)
// and Ctrl+L (kept by the host) still work.
bool TerminalHost::Terminal::refusedWhileSmall(const KeyText& key) {
    if (!tooSmall(size.rows, size.cols) || key == keys::repaint) return false;
    out += description.bell;
    return true;
}

WriteResult TerminalHost::Terminal::send() {
    if (out.empty() || hungUp || abandoned) {
        out.clear();
        return WriteResult::Written;
    }
    const WriteResult result = writeAll(STDOUT_FILENO, out);
    out.clear();
    // A failed write means the terminal is gone; the next wait says so.
    if (result == WriteResult::Gone) hungUp = true;
    if (result == WriteResult::GaveUp || result == WriteResult::Unusable) abandoned = true;
    return result;
}

void TerminalHost::Terminal::flush() {
    // Ending: no more frames, only the hand-back that close() sends.
    if (const int signal = endingSignal; signal != 0) {
        out.clear();
        throw ProgramEnd{128 + signal};
    }
    switch (send()) {
        case WriteResult::Written:
        case WriteResult::Gone:
            return;
        case WriteResult::GaveUp:
            // Nothing saved; close() restores the modes without a write.
            throw ProgramEnd{128 + endingSignal};
        case WriteResult::Unusable:
            throw TerminalUnusable{TerminalProblem::OutputNotWritable};
    }
}

void TerminalHost::Terminal::present(const Screen& s, bool force) {
    // An unchanged model costs nothing, not even a look at its cells: a
    // long paste presents the same screen for every key.
    const bool same = presented && s.version() == model.version() && s.cursor() == model.cursor() &&
                      s.cursorVisible() == model.cursorVisible();
    if (!same && &s != &model) model = s;
    if (!same || force) {
        presented = true;
        out += render(picture, model, description, glyphs, size);
    }
    flush();
}

void TerminalHost::Terminal::repaint() {
    forgetPicture(picture);
    if (presented) present(model, true);
}

bool TerminalHost::Terminal::readInput(int timeoutMs) {
    if (hungUp) hangUp();
    const double until = monotonicSeconds() + timeoutMs / 1000.0;
    for (;;) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const timespec timeout = toTimespec(until - monotonicSeconds());
        const int n = ppoll(&fd, 1, &timeout, nullptr);
        if (n < 0) {
            if (errno != EINTR) hangUp();
            if (endingSignal != 0) return false;
            continue;
        }
        if (n == 0) return false;
        if ((fd.revents & POLLNVAL) != 0) throw TerminalUnusable{TerminalProblem::InputNotReadable};
        if ((fd.revents & (POLLHUP | POLLERR)) != 0) hangUp();
        input.clear();
        switch (readSome(STDIN_FILENO, input, readLimit)) {
            case ReadResult::Got: reader.add(input); return true;
            case ReadResult::Nothing: return false;
            case ReadResult::Gone: hangUp();
            case ReadResult::Unusable: throw TerminalUnusable{TerminalProblem::InputNotReadable};
        }
    }
}

std::optional<KeyText> TerminalHost::Terminal::takeKey() {
    for (;;) {
        std::optional<KeyText> key = reader.next(false);
        if (!key) {
            if (reader.empty()) {
                if (!readInput(0)) return std::nullopt;
                continue;
            }
            // The start of a longer key: the rest comes at once or not at all.
            if (readInput(escapeDelayMs)) continue;
            key = reader.next(true);
            if (!key) continue;
        }
        if (*key == keys::repaint) {
            repaint();
            continue;
        }
        if (refusedWhileSmall(*key)) continue;
        return key;
    }
}

std::optional<KeyText> TerminalHost::Terminal::waitKey(bool wakeOnBreak) {
    for (;;) {
        checkNotes();
        if (wakeOnBreak && breakNoted != 0) return std::nullopt;
        // A key already there needs no signals held back: nothing is waited for.
        if (auto key = takeKey()) return key;
        // Written with the signals let in, so that an ending one can end a
        // write that the terminal holds up.
        flush();
        const HeldSignals held;
        if (notesPending() || (wakeOnBreak && breakNoted != 0)) continue;
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const int n = ppoll(&fd, 1, nullptr, held.whileWaiting());
        if (n < 0) {
            if (errno == EINTR) continue;
            hangUp();
        }
        if ((fd.revents & POLLNVAL) != 0) throw TerminalUnusable{TerminalProblem::InputNotReadable};
        if ((fd.revents & (POLLHUP | POLLERR)) != 0) hangUp();
    }
}

void TerminalHost::Terminal::sleepUntil(double until) {
    for (;;) {
        checkNotes();
        flush();
        const double left = until - monotonicSeconds();
        if (left <= 0) return;
        const HeldSignals held;
        if (notesPending()) continue;
        const timespec timeout = toTimespec(left);
        // No events asked for: keys stay queued, but a hang-up still wakes it.
        pollfd fd{STDIN_FILENO, 0, 0};
        const int n = ppoll(&fd, 1, &timeout, held.whileWaiting());
        if (n < 0 && errno != EINTR) hangUp();
        if (n > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
    }
}

void TerminalHost::Terminal::close(const Screen& s) {
    if (closed) return;
    closed = true;
    // Never throws: the end is on its way already. After an ending signal
    // a terminal that takes nothing is given up after about a second.
    if (!hungUp && !abandoned) out += handBackSequence(description, glyphs, s, size);
    send();
    tcsetattr(STDIN_FILENO, TCSANOW, &cooked);
    signals.restore();
}

TerminalHost::TerminalHost() : terminal_(std::make_unique<Terminal>()) { terminal_->open(); }

TerminalHost::~TerminalHost() {
    if (terminal_->closed) return;
    // An exception went past the console: the last picture presented stays.
    // The model itself, not a copy: a second screen on the stack is pages.
    terminal_->model.setCursorVisible(true);
    terminal_->close(terminal_->model);
}

void TerminalHost::present(const Screen& screen) { terminal_->present(screen, false); }

std::optional<KeyText> TerminalHost::pollKey() {
    terminal_->checkNotes();
    return terminal_->takeKey();
}

std::optional<KeyText> TerminalHost::waitKey(bool wakeOnBreak) { return terminal_->waitKey(wakeOnBreak); }

bool TerminalHost::breakRequested() const { return breakNoted != 0; }

void TerminalHost::beep() { terminal_->out += terminal_->description.bell; }

double TerminalHost::now() { return monotonicSeconds(); }

void TerminalHost::sleepUntil(double until) { terminal_->sleepUntil(until); }

void TerminalHost::close(const Screen& screen) { terminal_->close(screen); }

}  // namespace corvane
