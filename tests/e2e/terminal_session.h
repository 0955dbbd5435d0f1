#pragma once

// The real program in a pseudo-terminal, seen through an emulated terminal:
// the shared harness (support/pty) with waits that report as test
// assertions, the emulated screen dumped in the golden-screen notation.

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/pty/child_process.h"
#include "support/pty/emulated_terminal.h"
#include "support/pty/terminal_image.h"
#include "support/screen_image.h"

namespace corvane::e2e {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// What to start and in which terminal (support/pty/child_process.h).
using SessionOptions = pty::SessionOptions;
// One emulated cell: `fg`/`bg` by DOS number, -1 the default, bright folded
// into 8-15; `ansiFg`/`ansiBg`/`bold` as the terminal saw them
// (support/pty/emulated_terminal.h).
using Cell = pty::Cell;
using Position = pty::Position;

class TerminalSession;
using ScreenPredicate = std::function<bool(const TerminalSession&)>;

class TerminalSession {
public:
    explicit TerminalSession(const SessionOptions& options);

    // --- typing ---
    void send(std::string_view bytes) { terminal_.send(bytes); }
    // Typed into a terminal that has stopped reading what the program
    // writes (a stalled link, a paused pane): nothing is read meanwhile.
    void sendUnread(std::string_view bytes);
    // What this terminal sends for a key in its present modes (cursor-key
    // and keypad modes as the program has set them), sent or only asked for.
    void sendKey(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE) { send(keyBytes(key, modifier)); }
    std::string keyBytes(VTermKey key, VTermModifier modifier = VTERM_MOD_NONE) {
        return terminal_.keyBytes(key, modifier);
    }

    // --- waiting; every wait reads and emulates the program's output ---
    // Until the predicate holds. A time-out fails with the screen dumped.
    ::testing::AssertionResult waitUntil(std::string_view what, const ScreenPredicate& predicate,
                                         Millis timeout = 5s);
    // Until the predicate holds and then no output came for `quiet`: the
    // program has finished painting and waits.
    ::testing::AssertionResult waitSettled(std::string_view what, const ScreenPredicate& predicate,
                                           Millis quiet = 40ms, Millis timeout = 5s);
    // Reads until no output came for `quiet` (or `limit` passed).
    void settle(Millis quiet = 150ms, Millis limit = 5s) { terminal_.settle(quiet, limit); }
    ::testing::AssertionResult waitForExit(Millis timeout = 5s);
    // The same while the terminal still reads nothing of the output.
    ::testing::AssertionResult waitForExitUnread(Millis timeout);

    // --- the child ---
    bool running();
    bool exited() const { return child_.ended(); }
    std::optional<int> exitStatus() const { return child_.exitStatus(); }  // set when it ended by exit()
    std::optional<int> terminatingSignal() const { return child_.terminatingSignal(); }
    std::chrono::microseconds cpuTime() const { return child_.cpuTime(); }  // user + system time, once ended
    pid_t pid() const { return child_.pid(); }

    // --- the terminal ---
    void resize(int rows, int cols) { terminal_.resize(rows, cols); }  // SIGWINCH for the child
    void hangUp() { terminal_.hangUp(); }  // the terminal goes away: the master is closed
    // Blanks the emulated screen without the program knowing, so a later
    // check proves that the program painted the screen again.
    void wipeScreen() { terminal_.wipeScreen(); }
    termios initialModes() const { return terminal_.initialModes(); }
    termios currentModes() const { return terminal_.currentModes(); }  // of the pty, through the slave side

    // --- reading the emulated screen (rows and columns from 1) ---
    int rows() const { return terminal_.rows(); }
    int cols() const { return terminal_.cols(); }
    Cell cell(int row, int col) const { return terminal_.cell(row, col); }
    std::string text(int row, int col, int length) const { return terminal_.text(row, col, length); }
    std::string rowText(int row) const { return terminal_.rowText(row); }
    bool showsAt(int row, int col, std::string_view utf8) const { return terminal_.showsAt(row, col, utf8); }
    // toCol 0: the last column
    bool rowBlank(int row, int fromCol = 1, int toCol = 0) const { return terminal_.rowBlank(row, fromCol, toCol); }
    Position cursor() const { return terminal_.cursor(); }
    bool cursorVisible() const { return terminal_.cursorVisible(); }
    bool altScreen() const { return terminal_.altScreen(); }
    int bells() const { return terminal_.bells(); }
    int titleChanges() const { return terminal_.titleChanges(); }
    const std::string& title() const { return terminal_.title(); }
    const std::string& output() const { return terminal_.output(); }  // every byte the program wrote
    // The whole screen for golden-screen checks (support/screen_image.h).
    test::ScreenImage image() const { return test::imageOf(terminal_); }
    // The screen in the golden-screen notation with the program's colours,
    // after a line on the terminal's state: for failure messages.
    std::string dump() const;
    const pty::EmulatedTerminal& terminal() const { return terminal_; }

private:
    ::testing::AssertionResult wait(std::string_view what, const ScreenPredicate& predicate, Millis quiet,
                                    Millis timeout);

    pty::EmulatedTerminal terminal_;
    pty::ChildProcess child_;
};

// The emulated screen is `expected` in the golden-screen notation; on a
// mismatch the actual screen is printed ready to paste.
::testing::AssertionResult screenIs(const TerminalSession& s, std::string_view expected,
                                    const test::Legend& legend = test::programColours);

// Predicates for the waits.
ScreenPredicate showsAt(int row, int col, std::string utf8);
ScreenPredicate cursorAt(int row, int col);
ScreenPredicate bellsAtLeast(int count);
ScreenPredicate allOf(std::vector<ScreenPredicate> predicates);

}  // namespace corvane::e2e
