#pragma once

#include <vterm.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::bench {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// One cell as the emulated terminal shows it. Colours: an indexed colour
// 0-255, -1 the terminal's default, or 0x1000000 + RGB.
struct CellState {
    std::uint32_t ch = 0;  // 0: never written
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
};

struct Snapshot {
    int rows = 0;
    int cols = 0;
    std::vector<CellState> cells;  // row-major
    int cursorRow = 1;             // from 1
    int cursorCol = 1;
    bool cursorVisible = true;
    const CellState& at(int row, int col) const { return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))]; }
};

// The master side of a pseudo-terminal with an emulated terminal (libvterm)
// behind it, counting every byte the program writes.
class PtyTerminal {
public:
    explicit PtyTerminal(int rows = 25, int cols = 80);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // The slave side, for the child; closed here once the child has it.
    int slave() const { return slave_; }
    void closeSlave();

    void send(std::string_view bytes);

    // Reads and emulates what arrives within `wait`; the bytes read.
    std::size_t pump(std::chrono::microseconds wait);

    // Waits until `ready` holds and no output has come for `quiet`. The
    // result is the time of the last output before the quiet spell (the
    // moment the screen was complete), or nothing on time-out.
    struct Settled {
        bool ok = false;
        Clock::time_point lastOutput;
    };
    Settled waitSettled(const std::function<bool(const PtyTerminal&)>& ready, Millis quiet, Millis timeout);

    std::size_t bytesRead() const { return bytes_; }
    // Everything read since the last call, for --trace.
    std::string takeOutput() { return std::exchange(output_, {}); }
    Snapshot snapshot() const;
    std::string rowText(int row) const;  // ASCII; other glyphs as '?', unwritten cells as blanks
    bool rowBlank(int row) const;
    bool cursorVisible() const { return cursorVisible_; }
    std::string dump() const;

private:
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    static int onMoveCursor(VTermPos pos, VTermPos oldPos, int visible, void* user);
    static void onOutput(const char* bytes, std::size_t length, void* user);

    int rows_;
    int cols_;
    int master_ = -1;
    int slave_ = -1;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    std::size_t bytes_ = 0;
    std::string output_;
    std::string answers_;  // the emulator's answers, sent after it returns
};

}  // namespace corvane::bench
