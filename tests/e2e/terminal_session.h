#pragma once

// The real program in a pseudo-terminal, seen through an emulated terminal
// (libvterm): what a user types goes to the pty master, what the program
// writes is fed to the emulator, and tests read the emulated cells.

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace corvane::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

struct SessionOptions {
    std::string binary;                // the program to start; no arguments are passed
    std::vector<std::string> arguments;
    std::filesystem::path directory;   // the child's working directory
    int rows = 25;
    int cols = 80;
    std::string term = "xterm-256color";
    std::string locale = "C.UTF-8";    // LANG and LC_ALL
    // Off: the pty is the child's input and output but not its controlling
    // terminal, so a hang-up sends no SIGHUP and shows only as failing reads.
    bool controllingTerminal = true;
};

// One emulated cell. Colours are the sixteen text colours by their DOS number
// (0 black, 1 blue, 4 red, 12 light red, 14 yellow ...), converted from the
// terminal's ANSI order; -1 is the terminal's default colour. In an 8-colour
// terminal a bright foreground arrives as bold plus 0-7; `fg` folds that back
// into 8-15 and `ansiFg`/`bold` keep what the terminal saw.
struct Cell {
    std::string text;  // UTF-8 of the cell's characters; "" for a cell never written
    int fg = -1;
    int bg = -1;
    int ansiFg = -1;
    int ansiBg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

struct Position {
    int row;  // from 1
    int col;  // from 1
    bool operator==(const Position&) const = default;
};

class TerminalSession;
using ScreenPredicate = std::function<bool(const TerminalSession&)>;

class TerminalSession {
public:
    explicit TerminalSession(SessionOptions options);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // --- typing ---
    void send(std::string_view bytes);
    // What this terminal sends for a key in its present modes (cursor-key
    // and keypad modes as the program has set them), sent or only asked for.
    void sendKey(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE);
    std::string keyBytes(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE);

    // --- waiting; every wait reads and emulates the program's output ---
    // Until the predicate holds. A time-out fails with the screen dumped.
    ::testing::AssertionResult waitUntil(std::string_view what, const ScreenPredicate& predicate,
                                         Millis timeout = 5s);
    // Until the predicate holds and then no output came for `quiet`: the
    // program has finished painting and waits.
    ::testing::AssertionResult waitSettled(std::string_view what, const ScreenPredicate& predicate,
                                           Millis quiet = 40ms, Millis timeout = 5s);
    // Reads until no output came for `quiet` (or `limit` passed).
    void settle(Millis quiet = 150ms, Millis limit = 5s);
    ::testing::AssertionResult waitForExit(Millis timeout = 5s);

    // --- the child ---
    bool running();
    bool exited() const { return status_.has_value(); }
    std::optional<int> exitStatus() const;      // set when it ended by exit()
    std::optional<int> terminatingSignal() const;
    std::chrono::microseconds cpuTime() const;  // user + system time, once ended
    pid_t pid() const { return pid_; }

    // --- the terminal ---
    void resize(int rows, int cols);  // the window changes size: SIGWINCH for the child
    void hangUp();                    // the terminal goes away: the master is closed
    // Blanks the emulated screen without the program knowing, so a later
    // check proves that the program painted the screen again.
    void wipeScreen();
    termios initialModes() const { return initialModes_; }
    termios currentModes() const;  // of the pty, read through the slave side

    // --- reading the emulated screen (rows and columns from 1) ---
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    Cell cell(int row, int col) const;
    std::string text(int row, int col, int length) const;  // blank for empty cells
    std::string rowText(int row) const;
    bool showsAt(int row, int col, std::string_view utf8) const;
    bool rowBlank(int row, int fromCol = 1, int toCol = 0) const;  // toCol 0: the last column
    Position cursor() const;
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    int bells() const { return bells_; }
    int titleChanges() const { return titleChanges_; }
    const std::string& title() const { return title_; }
    const std::string& output() const { return output_; }  // every byte the program wrote
    std::string dump() const;  // the screen as text, for failure messages

private:
    static int onMoveCursor(VTermPos pos, VTermPos oldPos, int visible, void* user);
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    static int onBell(void* user);
    static void onOutput(const char* bytes, size_t length, void* user);

    // Reads what is there within `wait`; false when nothing came.
    bool pump(Millis wait);
    void reap(bool block);
    void writeAll(std::string_view bytes, bool readMeanwhile);

    SessionOptions options_;
    int rows_;
    int cols_;
    int master_ = -1;
    int slave_ = -1;  // kept open so the pty's modes can be read after the child ends
    pid_t pid_ = -1;
    std::optional<int> status_;
    rusage usage_{};
    termios initialModes_{};

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermState* state_ = nullptr;
    bool cursorVisible_ = true;
    bool altScreen_ = false;
    int bells_ = 0;
    int titleChanges_ = 0;
    std::string title_;
    std::string output_;
    std::string keyCapture_;  // what the emulator answers or would send
    bool capturingKeys_ = false;
};

// Predicates for the waits.
ScreenPredicate showsAt(int row, int col, std::string utf8);
ScreenPredicate cursorAt(int row, int col);
ScreenPredicate bellsAtLeast(int count);
ScreenPredicate allOf(std::vector<ScreenPredicate> predicates);

}  // namespace corvane::e2e
