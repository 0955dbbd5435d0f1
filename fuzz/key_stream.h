#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "console/host.h"

namespace corvane::fuzz {

// One thing the user does: a key, or Ctrl+Break (an empty key). A key typed
// ahead was pressed while the program was busy with the one before it, so it
// is already queued when the program next looks at the keyboard.
struct KeyEvent {
    KeyText key;
    bool ahead = false;
};

// Fuzz bytes to user events. A byte 1-255 is the key of that character. A
// NUL starts a pair: NUL NUL is Ctrl+Break, NUL 1 marks the next event as
// typed ahead, NUL n (n >= 2) is the extended key with scan code n. A NUL
// at the very end is dropped.
std::vector<KeyEvent> decodeKeyStream(std::span<const std::uint8_t> bytes);

// The events in the key-script syntax of the tests ("5123<enter>"), with
// "<break>" for Ctrl+Break and "^" before a key typed ahead.
std::string describeKeyStream(const std::vector<KeyEvent>& events);

// Thrown by the host when the program waits for a key after the stream is
// over, or has taken more keys than the bound: a session that simply goes on.
// Derived from nothing, so no handler in the program can take it for its own.
struct StreamEnd {};

// A host that plays a key stream with a fake clock and checks, at every
// screen it is shown, that the cursor is inside the 25 x 80 screen.
class KeyStreamHost : public Host {
public:
    explicit KeyStreamHost(std::vector<KeyEvent> events, std::size_t maxKeys = 4000);

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override { ++beeps_; }
    double now() override;
    void sleepUntil(double until) override;
    void close(const Screen& screen) override;

    // While set, every screen shown must have the cursor visible (or hidden).
    void expectCursorVisible(std::optional<bool> visible) { cursorVisible_ = visible; }
    // Every screen shown, and the last one, must have row 25 blank: the
    // program never writes there.
    void expectBottomRowBlank() { bottomRowBlank_ = true; }

    int closes() const { return closes_; }
    // The screen handed back at the end, and the one shown last before a wait.
    const Screen& lastScreen() const { return last_; }
    const Screen& shownScreen() const { return shown_; }
    std::size_t keysDelivered() const { return delivered_; }

private:
    void takeTypedAhead() const;
    void checkScreen(const Screen& screen) const;
    KeyText deliver(KeyText key);

    mutable std::deque<KeyEvent> stream_;
    mutable std::deque<KeyText> queue_;
    mutable bool break_ = false;
    std::size_t maxKeys_;
    std::size_t delivered_ = 0;
    long presentsSinceKey_ = 0;
    std::optional<bool> cursorVisible_;
    bool bottomRowBlank_ = false;
    int beeps_ = 0;
    int closes_ = 0;
    double clock_ = 1000.0;
    Screen last_;
    Screen shown_;
};

}  // namespace corvane::fuzz
