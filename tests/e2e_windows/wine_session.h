#pragma once

// corvane.exe under wine in a pseudo-terminal, as a user runs it in a
// console, with its screens read from the console itself: a holder
// (console_holder.exe) runs the program in the console and keeps the console
// after the end, a probe (console_probe.exe) attached to it reads every
// cell's character and attribute and the cursor. The terminal's output is
// read only to keep wine writing and to count the bells: wine's translation
// of colours to the terminal is wrong for many attribute pairs.
//
// The programs are the Windows build's, whose folder its CTest names in
// CORVANE_WINDOWS_BUILD (tests/e2e_windows/CMakeLists.txt); the wine prefix
// is scripts/with-wine's.


#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "support/pty/child_process.h"
#include "support/pty/emulated_terminal.h"
#include "support/screen_image.h"

namespace corvane::wine {

using namespace std::chrono_literals;
using Millis = std::chrono::milliseconds;

// How long a wait may last. Now and then, under load, every wine process
// on a console stalls for about ten seconds (the same wait wine has when
// it cannot start a desktop); a test waits that out rather than fail.
inline constexpr Millis patience = 30s;

// A Windows path for a path of this machine (wine's drive Z: is the root).
std::string windowsPath(const std::filesystem::path& path);
// The Windows build's program, as a path of this machine.
std::filesystem::path program();
// What is missing to run the tests ("" when nothing): the paths above, or
// the wine prefix, since no test may use the user's own (~/.wine).
std::string missingSetUp();

struct WineOptions {
    std::filesystem::path directory;     // the program's working folder
    std::vector<std::string> arguments;  // after the program's own name
    int rows = 25;
    int cols = 80;
    // The holder leaves the console to the program, as Explorer does.
    bool ownConsole = false;
};

// The console's state beside its cells.
struct ConsoleState {
    int bufferCols = 0;
    int bufferRows = 0;
    int windowLeft = 0;
    int windowTop = 0;
    int windowCols = 0;
    int windowRows = 0;
    int cursorSize = 0;
    bool cursorVisible = false;
    unsigned long inputMode = 0;
};

using ImagePredicate = std::function<bool(const test::ScreenImage&)>;

class Probe;

class WineSession {
public:
    explicit WineSession(const WineOptions& options);
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    // --- typing: an escape sequence must reach wine in one write ---
    void send(std::string_view bytes);
    // Ctrl+C as a control event to the program's process group.
    void ctrlC();
    // The console's buffer and window set to a size, as a user resizes it.
    ::testing::AssertionResult resizeConsole(int cols, int rows);

    // --- reading the console ---
    // The top-left 25 x 80 of the window, the cursor within it.
    test::ScreenImage screen();
    ConsoleState state();
    // The console's input mode and cursor before the program started.
    unsigned long inputModeBefore() const { return modeBefore_; }
    int cursorSizeBefore() const { return cursorSizeBefore_; }
    // Bells the program sounded (wine writes one to the terminal for each Beep).
    int bells();
    // The processor time the program has used so far, user and system, in
    // seconds: its wine process is the one named corvane.exe in the
    // terminal's session.
    double programCpuSeconds();

    // --- waiting; every wait keeps reading the terminal ---
    ::testing::AssertionResult waitUntil(std::string_view what, const ImagePredicate& ready, Millis timeout = patience);
    // Until the screen is `expected` in the golden-screen notation.
    ::testing::AssertionResult waitForScreen(std::string_view what, std::string_view expected,
                                             const test::Legend& legend = test::programColours,
                                             Millis timeout = patience);
    // Sends `key`, then waits until the screen is in `state`.
    ::testing::AssertionResult press(std::string_view key, std::string_view what, const ImagePredicate& state,
                                     Millis timeout = patience);
    // Sends `key`, waits for one more bell, and the screen stays as it was.
    ::testing::AssertionResult pressRefused(std::string_view key);
    // Until the program has ended (the holder keeps its last screen).
    ::testing::AssertionResult waitForExit(Millis timeout = patience);
    bool running();
    std::optional<int> exitStatus();

    // The screen in the notation, for failure messages.
    std::string dump();

private:
    std::optional<std::string> statusValue(std::string_view name);
    void pump(Millis wait);

    e2e::TempDir holderFolder_;  // the holder's status file, gone with the session however it ends
    std::filesystem::path statusFile_;
    pty::EmulatedTerminal terminal_;
    std::unique_ptr<pty::ChildProcess> holder_;
    std::unique_ptr<Probe> probe_;
    unsigned long holderId_ = 0;
    unsigned long programId_ = 0;
    unsigned long modeBefore_ = 0;
    int cursorSizeBefore_ = 0;
};

// A screen predicate: `text` (UTF-8) at row, column.
ImagePredicate showsAt(int row, int col, std::string text);
ImagePredicate cursorAt(int row, int col);
ImagePredicate allOf(std::vector<ImagePredicate> predicates);
// The screen is `expected` in the notation with the program's colours.
ImagePredicate screenEquals(std::string expected);
std::string textAt(const test::ScreenImage& image, int row, int col, int length);

// A program run under wine with standard input, output and error on
// pipes, no console: its exit status and what it wrote.
struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};
Answer runWithoutConsole(const std::vector<std::string>& arguments);

}  // namespace corvane::wine
