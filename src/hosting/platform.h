#pragma once

// What one kind of screen and keyboard gives the host rules (host_rules.h):
// its primitives and nothing more. A terminal, a Windows console and a
// browser page each supply one; the rules that every host keeps over them
// (the unchanged picture, Ctrl+L, the window too small, the end) are
// written once, in HostRules.

#include <limits>
#include <optional>

#include "console/key_text.h"
#include "console/screen.h"

namespace corvane {

// A window's size in character cells.
struct WindowSize {
    int rows = Screen::rows;
    int cols = Screen::cols;
    friend bool operator==(WindowSize, WindowSize) = default;
};

// What a wait ends for, besides a window change.
enum class Awaited {
    Key,         // a key; a break request waits for the next key
    KeyOrBreak,  // a key, or the break request
    Time,        // only the time: keys typed meanwhile stay queued
};

inline constexpr double forever = std::numeric_limits<double>::infinity();

class Platform {
public:
    virtual ~Platform() = default;

    // Whether the window has changed since the last call: its size, or its
    // content lost (a terminal taken back after a stop), so that what was
    // drawn is no longer known. Asked before every key is decided, so that
    // a change that is pending comes before the key.
    virtual bool windowChanged() = 0;
    // The size the window had when it was last looked at.
    virtual WindowSize windowSize() const = 0;

    // Makes the window show `picture` (cut to the window's size): the cells
    // that differ from the last picture drawn, or every cell when `whole`.
    virtual void draw(const Screen& picture, bool whole) = 0;

    // The next key typed, waiting for it until `until` on now()'s clock at
    // the most (now() or earlier: not waiting at all). Nothing when the wait
    // ends otherwise: the time passed, the window changed, the break request
    // came (KeyOrBreak), or the platform took a note of its own. A platform
    // that must end the program (a hang-up, a window closed) throws
    // ProgramEnd.
    virtual std::optional<KeyText> next(Awaited awaited, double until) = 0;

    // Ctrl+C (or Ctrl+Break) was pressed; it never reaches next() as a key.
    virtual bool breakRequested() const = 0;

    // One beep; returns at once.
    virtual void sound() = 0;

    // A monotonic clock in seconds.
    virtual double now() = 0;

    // The end: the platform's modes as they were, `last` left readable with
    // the cursor shown where it has it; with `newRow` the cursor then goes
    // to the start of the next row, where a shell's prompt starts. Never
    // throws.
    virtual void handBack(const Screen& last, bool newRow) = 0;
};

}  // namespace corvane
