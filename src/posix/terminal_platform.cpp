// A real terminal's primitives: the terminal's life from take-over to
// hand-back, the frames sent to it, and the waits in between.
#include "posix/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "console/failure.h"
#include "posix/terminal_io.h"
#include "posix/tty_modes.h"
#include "terminal/glyphs.h"
#include "terminal/hand_over.h"
#include "terminal/key_reader.h"
#include "terminal/renderer.h"

namespace corvane {

namespace {

// A paste arrives in pieces of this size; the tty holds about as much.
constexpr std::size_t readLimit = 4096;

// A terminal opened the wrong way round (corvane 1</dev/tty) is a terminal
// all the same, but one the program cannot use.
bool openFor(int fd, int unwanted) { return (fcntl(fd, F_GETFL) & O_ACCMODE) != unwanted; }

}  // namespace

std::optional<TerminalProblem> terminalProblem(TerminalEnds ends) {
    if (!isatty(ends.input)) return TerminalProblem::InputNotATerminal;
    if (!isatty(ends.output)) return TerminalProblem::OutputNotATerminal;
    if (!openFor(ends.input, O_WRONLY)) return TerminalProblem::InputNotReadable;
    if (!openFor(ends.output, O_RDONLY)) return TerminalProblem::OutputNotWritable;
    // The type itself is looked up once, when its description is read.
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return TerminalProblem::NoType;
    return std::nullopt;
}

struct TerminalPlatform::Terminal {
    // `makeDescription()` gives the description, made in place.
    template <class MakeDescription>
    Terminal(TerminalEnds e, MakeDescription makeDescription, SignalNotes& n, LocaleCharset cs, Clock c)
        : ends(e), notes(n), clock(c), description(makeDescription()), glyphs(description, cs.utf8),
          reader(description.keys, cs.decoding) {}

    TerminalEnds ends;
    SignalNotes& notes;
    Clock clock;
    TerminalDescription description;
    GlyphTable glyphs;
    KeyReader reader;
    TerminalPicture picture;
    TerminalSize size;
    termios cooked{};
    SignalHandlers signals;
    std::string out;  // bytes not yet sent: bells, then a frame
    std::string input;

    bool changed = false;  // taken back after a stop: the window's content is lost
    bool hungUp = false;
    bool abandoned = false;  // an ending signal came while it held output up: nothing more is sent
    bool closed = false;

    void open();
    void finishSetUp();
    [[noreturn]] void hangUp();
    void followPoll(short revents);
    bool notesPending() const;
    void checkNotes();
    void stopAndTakeBack();
    void takeBack();
    WriteResult send();
    void flush();
    bool readInput(int timeoutMs);
    std::optional<KeyText> takeKey();
    std::optional<KeyText> next(Awaited awaited, double until);
    void handBack(const Screen& last, bool newRow);
};

void TerminalPlatform::Terminal::open() {
    if (tcgetattr(ends.input, &cooked) != 0) throw TerminalUnusable{TerminalProblem::ModesUnreadable};
    // Held back from here on, and let in to the handlers once the first
    // screen is out (flush): a signal never finds the modes changed without
    // a handler to restore them, nor a size read before it came.
    signals.holdBack();
    size = terminalSize(ends.output);

    const termios raw = rawModes(cooked);
    if (tcsetattr(ends.input, TCSANOW, &raw) != 0) {
        signals.restore();
        throw TerminalUnusable{TerminalProblem::ModesUnsettable};
    }
    // Left for the first frame's write: the set-up and the first screen go
    // out together.
    out = takeOverSequence(description);
    noteTakeOver(picture, description);
}

void TerminalPlatform::Terminal::hangUp() {
    hungUp = true;
    out.clear();
    throw ProgramEnd{128 + SIGHUP};
}

// What poll says of the input, as readSome says it of a read: a descriptor
// that is not open (POLLNVAL, as EBADF) is an unusable terminal; a hang-up
// or an error (POLLHUP, POLLERR, as end of file and EIO) ends the program.
void TerminalPlatform::Terminal::followPoll(short revents) {
    if ((revents & POLLNVAL) != 0) throw TerminalUnusable{TerminalProblem::InputNotReadable};
    if ((revents & (POLLHUP | POLLERR)) != 0) hangUp();
}

// Whether checkNotes, or the host rules, have something to do: looked at
// with the signals held back, just before a wait lets them in.
bool TerminalPlatform::Terminal::notesPending() const {
    return hungUp || changed || notes.ending != 0 || notes.stop != 0 || notes.resume != 0 || notes.resize != 0;
}

void TerminalPlatform::Terminal::checkNotes() {
    if (hungUp) hangUp();
    // SIGHUP too may come from kill(1) with the terminal still there: the
    // hand-back is tried, and costs one failing write if it has gone.
    if (const int signal = notes.ending; signal != 0) throw ProgramEnd{128 + signal};
    if (notes.stop != 0) stopAndTakeBack();
    if (notes.resume != 0) takeBack();
}

// Job control: Ctrl+Z (the tty's suspend character) or SIGTSTP from outside.
// The terminal is handed back as at the end, but without the last picture:
// while the program is stopped the shell's screen is what the user sees. A
// question that was open goes on where it was, since the stop happens
// inside the wait that it was in.
void TerminalPlatform::Terminal::stopAndTakeBack() {
    notes.stop = 0;
    flush();
    out += suspendSequence(description);
    flush();
    tcsetattr(ends.input, TCSANOW, &cooked);
    // Where nothing does job control (an orphaned process group) the kernel
    // discards the stop: the terminal is taken back at once all the same.
    stopAsJobControlAsks();
    takeBack();
}

// After SIGCONT, whether the stop was ours or a SIGSTOP the program could
// not see: the shell has set its own modes and screen meanwhile. The raw
// modes, the alternate screen and the window's size again; the host rules
// then draw the whole screen.
void TerminalPlatform::Terminal::takeBack() {
    notes.resume = 0;
    notes.resize = 0;
    const termios raw = rawModes(cooked);
    tcsetattr(ends.input, TCSANOW, &raw);
    size = terminalSize(ends.output);
    out += takeOverSequence(description);
    forgetPicture(picture);
    noteTakeOver(picture, description);
    changed = true;
}

WriteResult TerminalPlatform::Terminal::send() {
    if (out.empty() || hungUp || abandoned) {
        out.clear();
        return WriteResult::Written;
    }
    const WriteResult result = writeAll(ends.output, out, notes);
    out.clear();
    // A failed write means the terminal is gone; the next wait says so.
    if (result == WriteResult::Gone) hungUp = true;
    if (result == WriteResult::GaveUp || result == WriteResult::Unusable) abandoned = true;
    return result;
}

void TerminalPlatform::Terminal::flush() {
    // Ending: no more frames, only the hand-back that handBack() sends.
    if (const int signal = notes.ending; signal != 0) {
        out.clear();
        throw ProgramEnd{128 + signal};
    }
    switch (send()) {
        case WriteResult::Written:
        case WriteResult::Gone:
            break;
        case WriteResult::GaveUp:
            // Nothing saved; handBack() restores the modes without a write.
            throw ProgramEnd{128 + notes.ending};
        case WriteResult::Unusable:
            throw TerminalUnusable{TerminalProblem::OutputNotWritable};
    }
    finishSetUp();
}

// What waits until the first screen is out, or until the first bytes of a
// key come if they come before: the signal handlers, held back since the
// take-over.
void TerminalPlatform::Terminal::finishSetUp() {
    if (!signals.installed()) signals.install(notes);
}

bool TerminalPlatform::Terminal::readInput(int timeoutMs) {
    if (hungUp) hangUp();
    const double until = clock() + timeoutMs / 1000.0;
    for (;;) {
        pollfd fd{ends.input, POLLIN, 0};
        const timespec timeout = toTimespec(until - clock());
        const int n = ppoll(&fd, 1, &timeout, nullptr);
        if (n < 0) {
            if (errno != EINTR) hangUp();
            if (notes.ending != 0) return false;
            continue;
        }
        if (n == 0) return false;
        followPoll(fd.revents);
        finishSetUp();
        input.clear();
        switch (readSome(ends.input, input, readLimit)) {
            case ReadResult::Got: reader.add(input); return true;
            case ReadResult::Nothing: return false;
            case ReadResult::Gone: hangUp();
            case ReadResult::Unusable: throw TerminalUnusable{TerminalProblem::InputNotReadable};
        }
    }
}

std::optional<KeyText> TerminalPlatform::Terminal::takeKey() {
    for (;;) {
        if (std::optional<KeyText> key = reader.next(false)) return key;
        if (reader.empty()) {
            if (!readInput(0)) return std::nullopt;
            continue;
        }
        // The start of a longer key: the rest comes at once or not at all.
        if (readInput(escapeDelayMs)) continue;
        if (std::optional<KeyText> key = reader.next(true)) return key;
    }
}

std::optional<KeyText> TerminalPlatform::Terminal::next(Awaited awaited, double until) {
    const bool breakWakes = awaited == Awaited::KeyOrBreak;
    for (;;) {
        checkNotes();
        // A key already there needs no signals held back: nothing is waited for.
        if (awaited != Awaited::Time) {
            if (auto key = takeKey()) return key;
        }
        if ((breakWakes && notes.breakRequest != 0) || changed || notes.resize != 0) return std::nullopt;
        const double left = until - clock();
        if (left <= 0) return std::nullopt;
        // Written with the signals let in, so that an ending one can end a
        // write that the terminal holds up.
        flush();
        const HeldSignals held;
        if (notesPending() || (breakWakes && notes.breakRequest != 0)) continue;
        // While only the time is awaited no events are asked for: keys stay
        // queued, but a hang-up still wakes it.
        pollfd fd{ends.input, static_cast<short>(awaited == Awaited::Time ? 0 : POLLIN), 0};
        const timespec timeout = toTimespec(left);
        const int n = ppoll(&fd, 1, left == forever ? nullptr : &timeout, held.whileWaiting());
        if (n < 0) {
            if (errno == EINTR) continue;
            hangUp();
        }
        if (n > 0) followPoll(fd.revents);
    }
}

void TerminalPlatform::Terminal::handBack(const Screen& last, bool newRow) {
    if (closed) return;
    closed = true;
    // Never throws: the end is on its way already. After an ending signal
    // a terminal that takes nothing is given up after about a second.
    if (!hungUp && !abandoned) out += handBackSequence(description, glyphs, last, size, newRow);
    send();
    tcsetattr(ends.input, TCSANOW, &cooked);
    signals.restore();
}

TerminalPlatform::TerminalPlatform(TerminalEnds ends, TerminalDescription description, SignalNotes& notes,
                                   LocaleCharset charset, Clock clock)
    : terminal_(std::make_unique<Terminal>(ends, [&] { return std::move(description); }, notes, charset, clock)) {
    terminal_->open();
}

TerminalPlatform::TerminalPlatform(TerminalEnds ends, Describe describe, SignalNotes& notes, LocaleCharset charset,
                                   Clock clock)
    : terminal_(std::make_unique<Terminal>(ends, [&] { return describe(ends.output); }, notes, charset, clock)) {
    terminal_->open();
}

TerminalPlatform::~TerminalPlatform() {
    Terminal& t = *terminal_;
    if (t.closed) return;
    // Never handed back (the rules always do): the modes at least.
    t.closed = true;
    if (!t.hungUp && !t.abandoned) t.out += suspendSequence(t.description);
    t.send();
    tcsetattr(t.ends.input, TCSANOW, &t.cooked);
    t.signals.restore();
}

bool TerminalPlatform::windowChanged() {
    Terminal& t = *terminal_;
    // Every SIGWINCH draws the whole window again, even at the same size:
    // some terminals reflow or clear their content on a resize.
    if (t.notes.resize != 0) {
        t.notes.resize = 0;
        t.size = terminalSize(t.ends.output);
        t.changed = true;
    }
    return std::exchange(t.changed, false);
}

WindowSize TerminalPlatform::windowSize() const { return terminal_->size; }

void TerminalPlatform::draw(const Screen& picture, bool whole) {
    Terminal& t = *terminal_;
    // A picture not yet drawn on (the start, a take-back) is cleared and
    // drawn whole anyway, and keeps what the take-over left.
    if (whole && !t.picture.clearNeeded) forgetPicture(t.picture);
    t.out += render(t.picture, picture, t.description, t.glyphs, t.size);
    t.flush();
}

std::optional<KeyText> TerminalPlatform::next(Awaited awaited, double until) {
    return terminal_->next(awaited, until);
}

bool TerminalPlatform::breakRequested() const { return terminal_->notes.breakRequest != 0; }

void TerminalPlatform::sound() { terminal_->out += terminal_->description.bell; }

double TerminalPlatform::now() { return terminal_->clock(); }

void TerminalPlatform::handBack(const Screen& last, bool newRow) { terminal_->handBack(last, newRow); }

}  // namespace corvane
