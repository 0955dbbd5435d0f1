// A Windows console's primitives: the console's life from take-over to
// hand-back, the pictures written to it, and the waits in between.
#include "windows/console_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "console/failure.h"
#include "windows/beeper.h"
#include "windows/console_events.h"
#include "windows/console_keys.h"
#include "windows/console_picture.h"

namespace corvane {

namespace {

// Records read at a time; a paste brings many.
constexpr DWORD recordBatch = 64;

// WriteConsoleOutputW refuses large buffers on some versions of Windows:
// a window is written in bands of at most this many cells.
constexpr int cellsPerWrite = 8000;

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) != 0;
}

bool sameCell(const CHAR_INFO& a, const CHAR_INFO& b) {
    return a.Char.UnicodeChar == b.Char.UnicodeChar && a.Attributes == b.Attributes;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The console is gone (its handles fail): the program ends as after a hang-up.
[[noreturn]] void consoleGone() { throw ProgramEnd{consoleClosedStatus}; }

}  // namespace

std::optional<ConsoleProblem> consoleProblem() {
    if (!isConsole(GetStdHandle(STD_INPUT_HANDLE))) return ConsoleProblem::InputNotAConsole;
    if (!isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) return ConsoleProblem::OutputNotAConsole;
    return std::nullopt;
}

std::string consoleProblemText(ConsoleProblem problem) {
    switch (problem) {
        case ConsoleProblem::InputNotAConsole: return "standard input is not a console";
        case ConsoleProblem::OutputNotAConsole: return "standard output is not a console";
    }
    return "the console cannot be used";
}

void playTone() { Beep(800, 250); }

struct ConsolePlatform::State {
    State(HANDLE in, HANDLE out, ConsoleEvents& e, std::function<void()> tone)
        : input(in), output(out), events(e), beeper(std::move(tone)) {}

    HANDLE input;
    HANDLE output;
    DWORD savedMode = 0;
    CONSOLE_CURSOR_INFO savedCursor{};
    WORD blank = 0x07;  // the attribute the console had: the part of the window the picture leaves

    ConsoleEvents& events;
    std::optional<ControlHandler> handler;
    Beeper beeper;

    // What the window shows: its place, its cells, the cursor.
    ConsoleWindow window;
    std::vector<CHAR_INFO> shown;  // empty: nothing known, everything is written
    std::optional<ConsoleCursor> cursor;

    ConsoleWindow told;    // the window as windowChanged() last told it
    bool changed = false;  // the buffer's size changed
    bool closed = false;
    std::deque<KeyText> keys;

    void open();
    std::optional<ConsoleWindow> readWindow() const;
    bool paint(const Screen& picture, bool last);
    void checkEnd() const;
    void takeRecords();
    void take(const INPUT_RECORD& record);
    std::optional<KeyText> next(Awaited awaited, double until);
    void restoreModes();
    void handBack(const Screen& last, bool newRow);
};

void ConsolePlatform::State::open() {
    if (!GetConsoleMode(input, &savedMode)) throw ConsoleUnusable{ConsoleProblem::InputNotAConsole};
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info) || !GetConsoleCursorInfo(output, &savedCursor)) {
        throw ConsoleUnusable{ConsoleProblem::OutputNotAConsole};
    }
    blank = info.wAttributes;
    if (const std::optional<ConsoleWindow> now = readWindow()) told = *now;
    // The handler first: an event from here on finds the mode to restore.
    handler.emplace(events);
    // Key records with their virtual keys (no VT input), buffer size
    // events, Ctrl+C as a control event; no echo, no line editing, no mouse.
    // Without ENABLE_EXTENDED_FLAGS the quick-edit and insert settings stay
    // the user's.
    if (!SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT)) {
        handler.reset();
        throw ConsoleUnusable{ConsoleProblem::InputNotAConsole};
    }
    CONSOLE_CURSOR_INFO hidden = savedCursor;
    hidden.bVisible = FALSE;
    SetConsoleCursorInfo(output, &hidden);
}

std::optional<ConsoleWindow> ConsolePlatform::State::readWindow() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return std::nullopt;
    return ConsoleWindow{info.srWindow.Left, info.srWindow.Top, info.srWindow.Right - info.srWindow.Left + 1,
                         info.srWindow.Bottom - info.srWindow.Top + 1};
}

// `last`: the picture left after the end, whose cursor shows wherever the
// model has it.
bool ConsolePlatform::State::paint(const Screen& picture, bool last) {
    const std::optional<ConsoleWindow> now = readWindow();
    if (!now) return false;
    if (*now != window) {
        // Another size or place: nothing there is the picture any more.
        window = *now;
        shown.clear();
        cursor.reset();
    }
    std::vector<CHAR_INFO> cells = windowPicture(picture, window, blank);
    // Only the rows that changed, and of them only the columns that did;
    // the whole window when nothing is known.
    int top = window.rows, bottom = -1, left = window.cols, right = -1;
    for (int r = 0; r < window.rows; ++r) {
        for (int c = 0; c < window.cols; ++c) {
            const auto i = static_cast<std::size_t>(r * window.cols + c);
            if (!shown.empty() && sameCell(shown[i], cells[i])) continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    }
    bool written = true;
    const int band = std::max(1, cellsPerWrite / std::max(1, right - left + 1));
    for (int from = top; from <= bottom; from += band) {
        const int to = std::min(bottom, from + band - 1);
        SMALL_RECT region{static_cast<SHORT>(window.left + left), static_cast<SHORT>(window.top + from),
                          static_cast<SHORT>(window.left + right), static_cast<SHORT>(window.top + to)};
        const COORD size{static_cast<SHORT>(window.cols), static_cast<SHORT>(window.rows)};
        const COORD at{static_cast<SHORT>(left), static_cast<SHORT>(from)};
        written = WriteConsoleOutputW(output, cells.data(), size, at, &region) != 0 && written;
    }
    shown = written ? std::move(cells) : std::vector<CHAR_INFO>{};

    ConsoleCursor wanted = cursorFor(picture, window);
    if (last) wanted.visible = picture.cursorVisible();
    if (!cursor || cursor->at.X != wanted.at.X || cursor->at.Y != wanted.at.Y) {
        SetConsoleCursorPosition(output, wanted.at);
    }
    if (!cursor || cursor->visible != wanted.visible) {
        CONSOLE_CURSOR_INFO info = savedCursor;
        info.bVisible = wanted.visible ? TRUE : FALSE;
        SetConsoleCursorInfo(output, &info);
    }
    cursor = wanted;
    return written;
}

void ConsolePlatform::State::checkEnd() const {
    if (const int status = events.endStatus(); status != 0) throw ProgramEnd{status};
}

void ConsolePlatform::State::takeRecords() {
    for (;;) {
        DWORD waiting = 0;
        if (!GetNumberOfConsoleInputEvents(input, &waiting)) consoleGone();
        if (waiting == 0) return;
        INPUT_RECORD records[recordBatch];
        DWORD read = 0;
        if (!ReadConsoleInputW(input, records, std::min(waiting, recordBatch), &read)) consoleGone();
        for (DWORD i = 0; i < read; ++i) take(records[i]);
    }
}

void ConsolePlatform::State::take(const INPUT_RECORD& record) {
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        changed = true;
        return;
    }
    if (record.EventType != KEY_EVENT) return;
    const std::optional<KeyText> key = keyTextFor(record.Event.KeyEvent);
    if (!key) return;
    for (WORD n = std::max<WORD>(1, record.Event.KeyEvent.wRepeatCount); n > 0; --n) keys.push_back(*key);
}

std::optional<KeyText> ConsolePlatform::State::next(Awaited awaited, double until) {
    for (;;) {
        checkEnd();
        // Keys typed during a pause go to the queue; a resize is noted.
        if (awaited == Awaited::Time || keys.empty()) takeRecords();
        if (awaited != Awaited::Time && !keys.empty()) {
            KeyText key = std::move(keys.front());
            keys.pop_front();
            return key;
        }
        if ((awaited == Awaited::KeyOrBreak && events.breakRequested()) || changed) return std::nullopt;
        const double left = until - steadySeconds();
        if (left <= 0) return std::nullopt;
        const HANDLE handles[] = {input, events.wakeEvent()};
        const DWORD ms = left == forever ? INFINITE : static_cast<DWORD>(std::ceil(left * 1000));
        if (WaitForMultipleObjects(2, handles, FALSE, ms) == WAIT_FAILED) consoleGone();
    }
}

void ConsolePlatform::State::restoreModes() {
    SetConsoleMode(input, savedMode);
    handler.reset();
}

void ConsolePlatform::State::handBack(const Screen& last, bool newRow) {
    if (closed) return;
    closed = true;
    beeper.finish();
    if (paint(last, true)) {
        SetConsoleCursorInfo(output, &savedCursor);
        if (newRow) {
            DWORD written = 0;
            WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
        }
    }
    restoreModes();
}

ConsolePlatform::ConsolePlatform(HANDLE input, HANDLE output, ConsoleEvents& events, std::function<void()> tone)
    : state_(std::make_unique<State>(input, output, events, std::move(tone))) {
    state_->open();
}

ConsolePlatform::~ConsolePlatform() {
    State& s = *state_;
    if (s.closed) return;
    // Never handed back (the rules always do): the modes at least.
    s.closed = true;
    s.beeper.finish();
    SetConsoleCursorInfo(s.output, &s.savedCursor);
    s.restoreModes();
}

bool ConsolePlatform::windowChanged() {
    State& s = *state_;
    // A window made smaller or larger without a buffer size event (the
    // classic console's window is dragged within its buffer) is found here,
    // before the next key is decided.
    const std::optional<ConsoleWindow> now = s.readWindow();
    if (!now) consoleGone();
    if (*now != s.told) {
        s.told = *now;
        s.changed = true;
    }
    return std::exchange(s.changed, false);
}

WindowSize ConsolePlatform::windowSize() const { return {state_->told.rows, state_->told.cols}; }

void ConsolePlatform::draw(const Screen& picture, bool whole) {
    State& s = *state_;
    if (whole) {
        s.shown.clear();
        s.cursor.reset();
    }
    if (!s.paint(picture, false)) consoleGone();
}

std::optional<KeyText> ConsolePlatform::next(Awaited awaited, double until) { return state_->next(awaited, until); }

bool ConsolePlatform::breakRequested() const { return state_->events.breakRequested(); }

void ConsolePlatform::sound() { state_->beeper.beep(); }

double ConsolePlatform::now() { return steadySeconds(); }

void ConsolePlatform::handBack(const Screen& last, bool newRow) { state_->handBack(last, newRow); }

}  // namespace corvane
