// The console's host on a real terminal, in four parts: signals and waiting,
// glyphs and colours, keys, and the terminal's life from take-over to
// hand-back.
#include "curses_host.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <map>
#include <string_view>

#include "cp437.h"
#include "failure.h"
#include "terminal_keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
// term.h defines a macro for every terminfo capability name; it stays last.
#include <term.h>

namespace corvane {

namespace {

// ---------------------------------------------------------------- signals

// Ctrl+C is the break request; SIGTERM and SIGHUP end the program. The
// handlers only take note: the waits below look at the notes.
volatile std::sig_atomic_t breakNoted = 0;
volatile std::sig_atomic_t endingSignal = 0;

void noteSignal(int signal) {
    if (signal == SIGINT)
        breakNoted = 1;
    else if (endingSignal == 0)
        endingSignal = signal;
}

// SIGWINCH belongs to ncurses, which turns it into KEY_RESIZE.
sigset_t wakingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigaddset(&set, s);
    return set;
}

// Holds the waking signals back while the notes are checked and input is
// read, and lets them in only inside ppoll: a signal that comes just before
// the wait then ends the wait instead of being slept through.
class HeldSignals {
public:
    HeldSignals() {
        const sigset_t set = wakingSignals();
        sigprocmask(SIG_BLOCK, &set, &previous_);
        waiting_ = previous_;
        for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGWINCH}) sigdelset(&waiting_, s);
    }
    ~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    const sigset_t* whileWaiting() const { return &waiting_; }

private:
    sigset_t previous_;
    sigset_t waiting_;
};

double monotonicSeconds() {
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    return static_cast<double>(clock.tv_sec) + static_cast<double>(clock.tv_nsec) / 1e9;
}

timespec toTimespec(double seconds) {
    const double whole = std::floor(seconds);
    return {static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
}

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

// ------------------------------------------------------- glyphs and colours

enum class ColourMode {
    sixteen,        // colours 8-15 exist
    eightWithBold,  // bright foregrounds as bold on colours 0-7
    none,
};

// The text colours are numbered as on the PC (1 blue, 4 red); terminals
// number them the other way round.
constexpr std::array<short, 8> dosToTerminal = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How one byte is shown: the wide character and attributes for ncurses, and
// the bytes for the picture left behind at the end.
struct Glyph {
    wchar_t wc = L' ';
    attr_t attr = A_NORMAL;
    std::string text = " ";
    bool alternate = false;  // drawn from the alternate (line-drawing) character set
};

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The bytes of `cp` in the locale's own character set, if it has it as a
// one-column character. Bytes 128-159 are refused: a terminal may take them
// for C1 controls.
std::optional<std::string> inLocale(char32_t cp) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(cp), &state);
    if (n == static_cast<std::size_t>(-1) || n == 0 || wcwidth(static_cast<wchar_t>(cp)) != 1) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(buf[i]);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) return std::nullopt;
    }
    return std::string(buf, n);
}

// The ACS_ values are only known once the terminal is set up.
chtype lineChar(LineGlyph line) {
    switch (line) {
        case LineGlyph::none: return 0;
        case LineGlyph::ulCorner: return ACS_ULCORNER;
        case LineGlyph::urCorner: return ACS_URCORNER;
        case LineGlyph::llCorner: return ACS_LLCORNER;
        case LineGlyph::lrCorner: return ACS_LRCORNER;
        case LineGlyph::lTee: return ACS_LTEE;
        case LineGlyph::rTee: return ACS_RTEE;
        case LineGlyph::bTee: return ACS_BTEE;
        case LineGlyph::tTee: return ACS_TTEE;
        case LineGlyph::hLine: return ACS_HLINE;
        case LineGlyph::vLine: return ACS_VLINE;
        case LineGlyph::plus: return ACS_PLUS;
        case LineGlyph::block: return ACS_BLOCK;
        case LineGlyph::board: return ACS_BOARD;
        case LineGlyph::checkerBoard: return ACS_CKBOARD;
        case LineGlyph::bullet: return ACS_BULLET;
        case LineGlyph::diamond: return ACS_DIAMOND;
        case LineGlyph::degree: return ACS_DEGREE;
        case LineGlyph::plusMinus: return ACS_PLMINUS;
        case LineGlyph::lArrow: return ACS_LARROW;
        case LineGlyph::rArrow: return ACS_RARROW;
        case LineGlyph::uArrow: return ACS_UARROW;
        case LineGlyph::dArrow: return ACS_DARROW;
        case LineGlyph::lessEqual: return ACS_LEQUAL;
        case LineGlyph::greaterEqual: return ACS_GEQUAL;
        case LineGlyph::pi: return ACS_PI;
        case LineGlyph::sterling: return ACS_STERLING;
    }
    return 0;
}

Glyph glyphFor(std::uint8_t byte, bool utf8Locale) {
    const char32_t cp = cp437Glyph(byte);
    Glyph g;
    if (cp < 0x80 || utf8Locale) {
        g.wc = static_cast<wchar_t>(cp);
        g.text = utf8(cp);
        return g;
    }
    if (auto text = inLocale(cp)) {
        g.wc = static_cast<wchar_t>(cp);
        g.text = *text;
        return g;
    }
    const GlyphFallback fallback = cp437Fallback(byte);
    const chtype line = lineChar(fallback.line);
    const auto ch = static_cast<unsigned char>(line & A_CHARTEXT);
    // A terminal without line drawing leaves ncurses' ASCII defaults here.
    if (line != 0 && ch >= 0x20 && ch < 0x7F) {
        g.wc = ch;
        g.attr = line & A_ATTRIBUTES & A_ALTCHARSET;
        g.alternate = g.attr != A_NORMAL;
        g.text = std::string(1, static_cast<char>(ch));
        return g;
    }
    g.wc = static_cast<unsigned char>(fallback.ascii);
    g.text = std::string(1, fallback.ascii);
    return g;
}

// ------------------------------------------------------------------- keys

constexpr int escapeDelayMs = 25;  // a lone Esc arrives this much later

// The ncurses codes for the keys of the escape-sequence table, so that
// ncurses itself decodes the forms its terminal description lacks.
int cursesCodeFor(const KeyText& key) {
    static const int candidates[] = {KEY_UP,    KEY_DOWN,  KEY_LEFT,  KEY_RIGHT, KEY_HOME,  KEY_END,   KEY_IC,
                                     KEY_DC,    KEY_PPAGE, KEY_NPAGE, KEY_BTAB,  KEY_ENTER, KEY_F(1),  KEY_F(2),
                                     KEY_F(3),  KEY_F(4),  KEY_F(5),  KEY_F(6),  KEY_F(7),  KEY_F(8),  KEY_F(9),
                                     KEY_F(10), KEY_F(11), KEY_F(12)};
    for (const int code : candidates) {
        if (keyTextForCode(code) == key) return code;
    }
    return 0;
}

// One read from ncurses: a character or a key code.
struct Raw {
    bool keyCode = false;
    std::uint32_t value = 0;
};

// ------------------------------------------------- the picture left behind

std::string* sinkTarget = nullptr;
int sinkChar(int c) {
    sinkTarget->push_back(static_cast<char>(c));
    return c;
}

const char* capability(const char* name) {
    const char* s = tigetstr(name);
    return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

}  // namespace

std::optional<KeyText> keyTextForCode(int cursesKeyCode) {
    switch (cursesKeyCode) {
        case KEY_UP: return extendedKey(scan::up);
        case KEY_DOWN: return extendedKey(scan::down);
        case KEY_LEFT: return extendedKey(scan::left);
        case KEY_RIGHT: return extendedKey(scan::right);
        case KEY_HOME:
        case KEY_A1: return extendedKey(scan::home);
        case KEY_END:
        case KEY_C1: return extendedKey(scan::end);
        case KEY_PPAGE:
        case KEY_A3: return extendedKey(scan::pageUp);
        case KEY_NPAGE:
        case KEY_C3: return extendedKey(scan::pageDown);
        case KEY_IC: return extendedKey(scan::insert);
        case KEY_DC: return extendedKey(scan::del);
        case KEY_BACKSPACE: return keys::backspace;
        case KEY_ENTER: return keys::enter;
        case KEY_BTAB: return extendedKey(15);  // Shift+Tab
        default: break;
    }
    if (cursesKeyCode >= KEY_F(1) && cursesKeyCode <= KEY_F(12)) return extendedKey(scan::function(cursesKeyCode - KEY_F0));
    return std::nullopt;
}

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

struct CursesHost::Terminal {
    SCREEN* screen = nullptr;
    WINDOW* pad = nullptr;
    bool linuxConsole = false;
    ColourMode colourMode = ColourMode::none;
    std::array<Glyph, 256> glyphs;

    // Colour pairs are made as the screen first needs them: an 8-colour
    // terminal has 64 pairs, and pair 0 is the terminal's default colours,
    // which are not necessarily light grey on black.
    std::array<short, 16 * 8> pairs{};
    std::array<bool, 16 * 8> pairMade{};
    short nextPair = 1;

    struct sigaction savedInt {};
    struct sigaction savedTerm {};
    struct sigaction savedHup {};

    // What the pad holds, so that an unchanged screen costs nothing.
    const Screen* model = nullptr;
    std::uint64_t shownVersion = 0;
    Position shownCursor{};
    bool shownCursorVisible = false;
    bool repaintAll = true;
    int cursorState = -1;

    // Key codes that stand for another key than their terminfo name says:
    // xterm's "upper left of keypad" is the keypad's 7 in application mode.
    std::map<int, KeyText> codeMeaning;
    std::optional<Raw> pushedBack;
    std::uint64_t reads = 0;
    bool hungUp = false;
    bool closed = false;

    void open();
    void learnKeys();
    std::optional<KeyText> keyTextFor(int code) const;
    void keepOnlyInterruptSignal();
    void installSignals();
    void restoreSignals();

    short pairFor(Colour c);
    attr_t attributesFor(Colour c) const;
    short terminalColour(int dos) const;
    void copyCells(const Screen& s);
    void present(const Screen& s);
    void setCursor(int state);
    void repaint();

    [[noreturn]] void hangUp();
    void checkEnding();
    std::optional<Raw> readRaw();
    std::optional<KeyText> readEscape();
    std::optional<KeyText> nextKey();
    std::optional<KeyText> waitKey(bool wakeOnBreak);
    void sleepUntil(double until);

    void close(const Screen& s);
    void handBack();
    std::string lastPicture(const Screen& s);
};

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

void CursesHost::Terminal::learnKeys() {
    // The key sequences terminals send mean the same everywhere: those the
    // terminal description lacks are added, and those it names otherwise
    // keep the sequence's meaning.
    for (const EscapeKey& k : escapeKeys()) {
        const std::string sequence = "\x1b" + std::string(k.afterEsc);
        const int code = key_defined(sequence.c_str());
        if (code > 0) {
            if (keyTextForCode(code) != k.key) codeMeaning[code] = k.key;
        } else if (code == 0) {
            // Keypad characters have no code of their own: EscapeSequence
            // decodes them.
            if (const int standard = cursesCodeFor(k.key)) define_key(sequence.c_str(), standard);
        }
    }
}

std::optional<KeyText> CursesHost::Terminal::keyTextFor(int code) const {
    if (const auto it = codeMeaning.find(code); it != codeMeaning.end()) return it->second;
    return keyTextForCode(code);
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

short CursesHost::Terminal::terminalColour(int dos) const {
    const short base = dosToTerminal[static_cast<std::size_t>(dos & 7)];
    return (dos & 8) != 0 && colourMode == ColourMode::sixteen ? static_cast<short>(base + 8) : base;
}

short CursesHost::Terminal::pairFor(Colour c) {
    if (colourMode == ColourMode::none) return 0;
    const int fg = c.fg & (colourMode == ColourMode::sixteen ? 15 : 7);
    const int bg = c.bg & 7;
    const auto slot = static_cast<std::size_t>(bg * 16 + fg);
    if (!pairMade[slot]) {
        pairMade[slot] = true;
        if (nextPair < COLOR_PAIRS && init_pair(nextPair, terminalColour(fg), terminalColour(bg)) == OK) {
            pairs[slot] = nextPair++;
        }
    }
    return pairs[slot];
}

attr_t CursesHost::Terminal::attributesFor(Colour c) const {
    attr_t a = A_NORMAL;
    if (c.fg >= 16) a |= A_BLINK;
    if ((c.fg & 8) != 0 && colourMode != ColourMode::sixteen) a |= A_BOLD;
    if (colourMode == ColourMode::none && c.bg != 0) a |= A_REVERSE;
    return a;
}

void CursesHost::Terminal::copyCells(const Screen& s) {
    for (int row = 1; row <= Screen::rows; ++row) {
        std::array<cchar_t, Screen::cols> line{};
        for (int col = 1; col <= Screen::cols; ++col) {
            const Cell& cell = s.at(row, col);
            const Glyph& g = glyphs[cell.ch];
            const wchar_t text[2] = {g.wc, L'\0'};
            setcchar(&line[static_cast<std::size_t>(col - 1)], text, g.attr | attributesFor(cell.colour),
                     pairFor(cell.colour), nullptr);
        }
        // Whole rows, placed without moving the cursor: no wrapping, and the
        // bottom-right cell is no special case.
        mvwadd_wchnstr(pad, row - 1, 0, line.data(), Screen::cols);
    }
}

void CursesHost::Terminal::setCursor(int state) {
    if (state == cursorState) return;
    curs_set(state);
    cursorState = state;
}

void CursesHost::Terminal::present(const Screen& s) {
    const bool cellsStale = model != &s || s.version() != shownVersion;
    if (!cellsStale && !repaintAll && s.cursor() == shownCursor && s.cursorVisible() == shownCursorVisible) return;
    if (cellsStale) copyCells(s);
    model = &s;
    shownVersion = s.version();
    shownCursor = s.cursor();
    shownCursorVisible = s.cursorVisible();

    // Hidden before the update and shown after it, so it never flashes
    // anywhere but its place.
    if (!s.cursorVisible()) setCursor(0);
    wmove(pad, s.cursor().row - 1, s.cursor().col - 1);
    if (repaintAll) clearok(curscr, TRUE);
    repaintAll = false;
    // A smaller window shows the top-left part.
    const int rows = std::min(LINES, Screen::rows);
    const int cols = std::min(COLS, Screen::cols);
    if (rows > 0 && cols > 0) pnoutrefresh(pad, 0, 0, 0, 0, rows - 1, cols - 1);
    doupdate();
    if (s.cursorVisible()) setCursor(1);
}

void CursesHost::Terminal::repaint() {
    repaintAll = true;
    if (model != nullptr) present(*model);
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

std::optional<Raw> CursesHost::Terminal::readRaw() {
    if (pushedBack) {
        const Raw raw = *pushedBack;
        pushedBack.reset();
        return raw;
    }
    wint_t ch = 0;
    errno = 0;
    const int rc = wget_wch(pad, &ch);
    if (rc == ERR) {
        // Without input ncurses returns ERR and leaves errno alone; a
        // terminal that has gone away fails the read.
        if (errno == EIO || errno == ENXIO || errno == EBADF) hangUp();
        return std::nullopt;
    }
    ++reads;
    return Raw{rc == KEY_CODE_YES, static_cast<std::uint32_t>(ch)};
}

std::optional<KeyText> CursesHost::Terminal::readEscape() {
    EscapeSequence sequence;
    bool first = true;
    while (!sequence.complete()) {
        // ncurses waited for the first character after ESC already; the
        // rest of a longer sequence may still be on its way.
        if (!first) wtimeout(pad, escapeDelayMs);
        const auto raw = readRaw();
        if (!first) wtimeout(pad, 0);
        if (!raw) break;
        if (raw->keyCode) {
            // Alt with a key that has a code of its own: no key the console knows.
            if (first && raw->value != KEY_RESIZE) return std::nullopt;
            pushedBack = raw;
            break;
        }
        if (!sequence.add(raw->value)) {
            pushedBack = raw;
            break;
        }
        first = false;
    }
    return sequence.key();
}

std::optional<KeyText> CursesHost::Terminal::nextKey() {
    for (;;) {
        const auto raw = readRaw();
        if (!raw) return std::nullopt;
        if (raw->keyCode) {
            if (raw->value == KEY_RESIZE) {
                // ncurses has taken the new size; pads keep theirs, so the
                // picture is only painted again.
                repaint();
                continue;
            }
            if (auto key = keyTextFor(static_cast<int>(raw->value))) return key;
            continue;
        }
        if (raw->value == '\f') {  // Ctrl+L: the screen painted again
            repaint();
            continue;
        }
        if (raw->value == 0x1B) {
            if (auto key = readEscape()) return key;
            continue;
        }
        if (auto key = keyTextForChar(raw->value)) return key;
    }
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

std::string CursesHost::Terminal::lastPicture(const Screen& s) {
    std::string out;
    const char* cup = capability("cup");
    if (cup == nullptr) return out;  // terminalUsable refuses such a terminal
    sinkTarget = &out;
    const auto put = [](const char* sequence) {
        if (sequence != nullptr) tputs(sequence, 1, sinkChar);
    };
    const char* sgr0 = capability("sgr0");
    const char* setaf = capability("setaf");
    const char* setab = capability("setab");
    const char* smacs = capability("smacs");
    const char* rmacs = capability("rmacs");
    const bool coloured = colourMode != ColourMode::none && setaf != nullptr && setab != nullptr;
    // Writing the bottom-right cell scrolls a terminal that wraps at once.
    const bool lastCellScrolls = tigetflag("am") == 1 && tigetflag("xenl") != 1;

    const int rows = LINES > 0 ? std::min(LINES, Screen::rows) : Screen::rows;
    const int cols = COLS > 0 ? std::min(COLS, Screen::cols) : Screen::cols;
    if (const char* clear = capability("clear"))
        put(clear);
    else
        out += "\x1b[H\x1b[2J";
    for (int row = 1; row <= rows; ++row) {
        put(tiparm(cup, row - 1, 0));
        std::optional<Colour> current;
        bool alternate = false;
        const int last = row == LINES && cols == COLS && lastCellScrolls ? cols - 1 : cols;
        for (int col = 1; col <= last; ++col) {
            const Cell& cell = s.at(row, col);
            const Glyph& g = glyphs[cell.ch];
            if (current != cell.colour) {
                put(sgr0);
                alternate = false;
                const attr_t a = attributesFor(cell.colour);
                if ((a & A_BOLD) != 0) put(capability("bold"));
                if ((a & A_BLINK) != 0) put(capability("blink"));
                if ((a & A_REVERSE) != 0) put(capability("rev"));
                if (coloured) {
                    put(tiparm(setaf, terminalColour(cell.colour.fg & (colourMode == ColourMode::sixteen ? 15 : 7))));
                    put(tiparm(setab, terminalColour(cell.colour.bg & 7)));
                }
                current = cell.colour;
            }
            if (g.alternate != alternate) {
                put(g.alternate ? smacs : rmacs);
                alternate = g.alternate;
            }
            out += g.text;
        }
        if (alternate) put(rmacs);
        put(sgr0);
    }
    const Position cursor = s.cursor();
    put(tiparm(cup, std::min(cursor.row, rows) - 1, std::min(cursor.col, cols) - 1));
    put(capability("cnorm"));
    sinkTarget = nullptr;
    return out;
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
