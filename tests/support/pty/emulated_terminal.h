#pragma once

// The master side of a pseudo-terminal with an emulated terminal (libvterm)
// behind it: what a user types goes to the master, what the program writes
// is read from it, counted and fed to the emulator, and the emulated cells
// can be read. Shared by the end-to-end tests and the benchmark.

#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::pty {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// One emulated cell. `fg`/`bg` are the sixteen text colours by their DOS
// number (0 black, 1 blue, 4 red, 12 light red, 14 yellow ...), converted
// from the terminal's ANSI order; -1 is the terminal's default colour or a
// colour outside the sixteen. In an 8-colour terminal a bright foreground
// arrives as bold plus 0-7; `fg` folds that back into 8-15, and
// `ansiFg`/`ansiBg`/`bold` keep what the terminal saw: an indexed colour
// 0-255, -1 the default, 0x1000000 + RGB a direct colour.
struct Cell {
    std::string text;    // UTF-8 of the cell's characters; "" for a cell never written
    char32_t glyph = 0;  // the first character; 0 for a cell never written
    int fg = -1;
    int bg = -1;
    int ansiFg = -1;
    int ansiBg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
};

struct Position {
    int row;  // from 1
    int col;  // from 1
    bool operator==(const Position&) const = default;
};

// The whole emulated screen at one moment.
struct Snapshot {
    int rows = 0;
    int cols = 0;
    std::vector<Cell> cells;  // row-major
    int cursorRow = 1;        // from 1
    int cursorCol = 1;
    bool cursorVisible = true;
    const Cell& at(int row, int col) const { return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))]; }
};

class EmulatedTerminal;
using TerminalPredicate = std::function<bool(const EmulatedTerminal&)>;

// How a wait ended.
struct WaitResult {
    enum Outcome { Settled, TimedOut, KeptChanging, Ended };
    Outcome outcome = TimedOut;
    Clock::time_point lastOutput;  // when the last output before the quiet spell was read
    bool ok() const { return outcome == Settled; }
};

class EmulatedTerminal {
public:
    EmulatedTerminal(int rows, int cols);
    ~EmulatedTerminal();
    EmulatedTerminal(const EmulatedTerminal&) = delete;
    EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

    // --- the pty ---
    int master() const { return master_; }
    int slave() const { return slave_; }  // for the child
    void closeSlave();
    // The terminal goes away: both sides are closed.
    void hangUp();
    termios initialModes() const { return initialModes_; }
    termios currentModes() const;  // read through the slave side while it is open

    // --- typing ---
    // Writes everything, reading the program's output meanwhile: the
    // program may be blocked writing while we write.
    void send(std::string_view bytes);
    // What this terminal sends for a key in its present modes (cursor-key
    // and keypad modes as the program has set them).
    std::string keyBytes(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE);

    // --- reading the program's output ---
    // Reads and emulates what arrives within `wait`; the bytes read. The
    // emulator's answers to the program's queries are sent afterwards.
    // lastRead_ is when the last of them was read, before it was emulated.
    std::size_t pump(std::chrono::microseconds wait);
    // Until `ready` holds and no output has come for `quiet` (counted from
    // the call at the earliest). `ended`, when given, tells that the program
    // has gone, so that a wait for a screen that can no longer come ends.
    WaitResult waitFor(const TerminalPredicate& ready, Millis quiet, Millis timeout,
                       const std::function<bool()>& ended = {});
    // Reads until no output came for `quiet` (or `limit` passed).
    void settle(Millis quiet, Millis limit);

    std::size_t bytesRead() const { return output_.size(); }
    const std::string& output() const { return output_; }  // every byte the program wrote
    std::string takeOutput();  // what came since the last call

    // --- the window ---
    void resize(int rows, int cols);  // the window changes size: SIGWINCH for the child
    // Blanks the emulated screen without the program knowing, so a later
    // check proves that the program painted the screen again.
    void wipeScreen();

    // --- the emulated screen (rows and columns from 1) ---
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    Cell cell(int row, int col) const;
    Snapshot snapshot() const;
    std::string text(int row, int col, int length) const;  // blank for cells never written
    std::string rowText(int row) const;
    bool showsAt(int row, int col, std::string_view utf8) const;
    bool rowBlank(int row, int fromCol = 1, int toCol = 0) const;  // toCol 0: the last column
    Position cursor() const;
    bool cursorVisible() const { return cursorVisible_; }
    bool altScreen() const { return altScreen_; }
    int bells() const { return bells_; }
    int titleChanges() const { return titleChanges_; }
    const std::string& title() const { return title_; }

private:
    static int onMoveCursor(VTermPos pos, VTermPos oldPos, int visible, void* user);
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    static int onBell(void* user);
    static void onOutput(const char* bytes, size_t length, void* user);

    int rows_;
    int cols_;
    int master_ = -1;
    int slave_ = -1;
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
    Clock::time_point lastRead_{};
    std::size_t taken_ = 0;         // output_ handed out by takeOutput
    std::string answers_;           // the emulator's answers, sent once it has returned
    std::string* emulatorOutput_;   // where the emulator's output goes: answers_, or a key being asked for
};

}  // namespace corvane::pty
