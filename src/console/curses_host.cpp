// The console's host on a real terminal: the terminal's life from take-over
// to hand-back, and the waits in between. Painting, keys and the picture
// left behind have files of their own.
#include "curses_host.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "curses_terminal.h"
#include "failure.h"
#include "terminal_signals.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
// term.h defines a macro for every terminfo capability name; it stays last.
#include <term.h>

namespace corvane {

namespace {

void writeOut(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return;  // the terminal is gone or will not take more: nothing to wait for
    }
}

}  // namespace

bool terminalUsable(std::string& why) {
    if (!isatty(STDIN_FILENO)) {
        why = "standard input is not a terminal";
        return false;
    }
    if (!isatty(STDOUT_FILENO)) {
        why = "standard output is not a terminal";
        return false;
    }
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') {
        why = "TERM is not set";
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        why = error == -1   ? "no terminal database found"
              : error == 1 ? std::string("terminal type \"") + type + "\" cannot address the cursor"
                           : std::string("terminal type \"") + type + "\" is not known";
        return false;
    }
    const bool addressable = capability("cup") != nullptr;
    del_curterm(cur_term);
    if (!addressable) {
        why = std::string("terminal type \"") + type + "\" cannot address the cursor";
        return false;
    }
    return true;
}

void CursesHost::Terminal::open() {
    std::setlocale(LC_ALL, "");
    const bool utf8Locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    const char* type = std::getenv("TERM");
    linuxConsole = type != nullptr && std::strncmp(type, "linux", 5) == 0;

    // Taken before ncurses puts its own handlers in, so that close() can
    // put back what the program started with.
    sigaction(SIGINT, nullptr, &savedInt);
    sigaction(SIGTERM, nullptr, &savedTerm);
    sigaction(SIGHUP, nullptr, &savedHup);

    screen = newterm(nullptr, stdout, stdin);
    // Keys are read through the pad too: reading through stdscr would
    // refresh stdscr, a blank window, over the picture.
    if (screen != nullptr) pad = newpad(Screen::rows, Screen::cols);
    if (pad == nullptr) {
        if (screen != nullptr) endwin();
        std::fputs("corvane: cannot take over the terminal\n", stderr);
        std::exit(1);
    }
    cbreak();
    noecho();
    nonl();  // Enter arrives as 13
    // The tty would otherwise throw away typed-ahead keys and unsent output
    // on Ctrl+C; output cut short could leave half an escape sequence.
    intrflush(stdscr, FALSE);
    typeahead(-1);  // paint before every wait, even with keys pending
    set_escdelay(escapeDelayMs);
    setCursor(0);

    if (has_colors() && start_color() == OK) colourMode = COLORS >= 16 ? ColourMode::sixteen : ColourMode::eightWithBold;
    // ncurses returns to colour pair 0 after every update. Making pair 0 the
    // colour of everything on the prompt area (bright white on black) means
    // an echoed key or a question costs no colour change at all.
    if (colourMode == ColourMode::sixteen) assume_default_colors(COLOR_WHITE + 8, COLOR_BLACK);
    keypad(pad, TRUE);
    nodelay(pad, TRUE);
    learnKeys();
    keepOnlyInterruptSignal();
    def_prog_mode();
    installSignals();
    for (int b = 0; b < 256; ++b) glyphs[b] = glyphFor(static_cast<std::uint8_t>(b), utf8Locale);

    // The Linux console's bell: about 800 Hz for a quarter of a second.
    if (linuxConsole) writeOut("\x1b[10;800]\x1b[11;250]");
}

void CursesHost::Terminal::keepOnlyInterruptSignal() {
    // cbreak() leaves flow control and the suspend and quit keys on: Ctrl+S
    // would freeze the screen and Ctrl+Z stop the program.
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    modes.c_cc[VSUSP] = _POSIX_VDISABLE;
    modes.c_cc[VQUIT] = _POSIX_VDISABLE;
#ifdef VDSUSP
    modes.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

void CursesHost::Terminal::installSignals() {
    // SA_RESTART keeps other system calls from failing with EINTR; the waits
    // use ppoll, which a signal always ends.
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

void CursesHost::Terminal::restoreSignals() {
    sigaction(SIGINT, &savedInt, nullptr);
    sigaction(SIGTERM, &savedTerm, nullptr);
    sigaction(SIGHUP, &savedHup, nullptr);
}

void CursesHost::Terminal::hangUp() {
    hungUp = true;
    throw ProgramEnd{128 + SIGHUP};
}

void CursesHost::Terminal::checkEnding() {
    const int signal = endingSignal;
    if (signal == 0) return;
    if (signal == SIGHUP) hungUp = true;
    throw ProgramEnd{128 + signal};
}

std::optional<KeyText> CursesHost::Terminal::waitKey(bool wakeOnBreak) {
    const HeldSignals held;
    bool toldReadable = false;
    int emptyReadable = 0;
    for (;;) {
        checkEnding();
        if (wakeOnBreak && breakNoted) return std::nullopt;
        const std::uint64_t before = reads;
        if (auto key = nextKey()) return key;
        // poll said there was input and ncurses found none: a terminal that
        // keeps doing so has gone away (a read at end of file).
        if (toldReadable && reads == before) {
            if (++emptyReadable >= 3) hangUp();
        } else {
            emptyReadable = 0;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int n = ppoll(&input, 1, nullptr, held.whileWaiting());
        toldReadable = false;
        if (n < 0) {
            if (errno == EINTR) continue;
            hangUp();
        }
        if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
        toldReadable = (input.revents & POLLIN) != 0;
    }
}

void CursesHost::Terminal::sleepUntil(double until) {
    const HeldSignals held;
    for (;;) {
        checkEnding();
        const double left = until - monotonicSeconds();
        if (left <= 0) return;
        const timespec timeout = toTimespec(left);
        // No events asked for: keys stay queued, but a hang-up still wakes it.
        pollfd input{STDIN_FILENO, 0, 0};
        const int n = ppoll(&input, 1, &timeout, held.whileWaiting());
        if (n > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
    }
}

void CursesHost::Terminal::close(const Screen& s) {
    if (closed) return;
    closed = true;
    // endwin() leaves the alternate screen, where the picture was, and
    // restores the modes the terminal came with.
    endwin();
    if (!hungUp) writeOut(lastPicture(s));
    if (linuxConsole && !hungUp) writeOut("\x1b[10]\x1b[11]");
    restoreSignals();
}

void CursesHost::Terminal::handBack() {
    if (closed) return;
    closed = true;
    endwin();
    if (linuxConsole && !hungUp) writeOut("\x1b[10]\x1b[11]");
    restoreSignals();
}

CursesHost::CursesHost() : terminal_(std::make_unique<Terminal>()) { terminal_->open(); }

CursesHost::~CursesHost() {
    terminal_->handBack();
    if (terminal_->pad != nullptr) delwin(terminal_->pad);
    if (terminal_->screen != nullptr) delscreen(terminal_->screen);
}

void CursesHost::present(const Screen& screen) { terminal_->present(screen); }

std::optional<KeyText> CursesHost::pollKey() {
    terminal_->checkEnding();
    return terminal_->nextKey();
}

std::optional<KeyText> CursesHost::waitKey(bool wakeOnBreak) { return terminal_->waitKey(wakeOnBreak); }

bool CursesHost::breakRequested() const { return breakNoted != 0; }

void CursesHost::beep() { ::beep(); }

double CursesHost::now() { return monotonicSeconds(); }

void CursesHost::sleepUntil(double until) { terminal_->sleepUntil(until); }

void CursesHost::close(const Screen& screen) { terminal_->close(screen); }

}  // namespace corvane
