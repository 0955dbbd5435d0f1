/*
 * Turns fuzz bytes into user events and plays them to the program as its keyboard, screen and
 * clock. Events wait in stream_ in order. Each look at the keyboard first moves the typed-ahead
 * ones at its front to queue_, or into break_, and keys leave through deliver, which counts them.
 * The stream ending, or too many keys taken, throws StreamEnd out of the program under test.
 */
#include "key_stream.h"

#include <algorithm>

#include "console/key_text.h"
#include "fuzz_check.h"

namespace corvane::fuzz {

std::vector<KeyEvent> decodeKeyStream(std::span<const std::uint8_t> bytes) {
    std::vector<KeyEvent> events;
    bool ahead = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != 0) {
            events.push_back({charKey(static_cast<char>(bytes[i])), ahead});
            ahead = false;
            continue;
        }
        if (++i == bytes.size()) break;
        const std::uint8_t code = bytes[i];
        // The mark outlives this pass and sticks to the next event, even a break: 0 1 0 0 gives
        // one break typed ahead. A mark with no event after it is lost.
        if (code == 1) {
            ahead = true;
            continue;
        }
        events.push_back({code == 0 ? KeyText{} : extendedKey(code), ahead});
        ahead = false;
    }
    return events;
}

std::string describeKeyStream(const std::vector<KeyEvent>& events) {
    std::string out;
    for (const KeyEvent& event : events) {
        if (event.ahead) out += '^';
        out += event.key.empty() ? "<break>" : keyName(event.key);
    }
    return out;
}

KeyStreamHost::KeyStreamHost(std::vector<KeyEvent> events, std::size_t maxKeys)
    : stream_(events.begin(), events.end()), maxKeys_(maxKeys) {}

void KeyStreamHost::checkScreen(const Screen& screen) const {
    const Position p = screen.cursor();
    FUZZ_CHECK(p.row >= 1 && p.row <= Screen::rows);
    FUZZ_CHECK(p.col >= 1 && p.col <= Screen::cols);
    if (bottomRowBlank_)
        for (int col = 1; col <= Screen::cols; ++col) FUZZ_CHECK(screen.at(Screen::rows, col).ch == ' ');
}

void KeyStreamHost::present(const Screen& screen) {
    checkScreen(screen);
    if (cursorVisible_) FUZZ_CHECK(screen.cursorVisible() == *cursorVisible_);
    shown_ = screen;
    // Every wait presents the screen first; this many screens with no key
    // taken means a loop that never asks for one.
    FUZZ_CHECK(++presentsSinceKey_ < 10000);
}

// Stops at the first event not typed ahead, which only waitKey may take. A break skips the queue,
// so it is seen before keys typed earlier. Const because breakRequested calls it, hence the
// mutable members.
void KeyStreamHost::takeTypedAhead() const {
    while (!stream_.empty() && stream_.front().ahead) {
        if (stream_.front().key.empty())
            break_ = true;
        else
            queue_.push_back(stream_.front().key);
        stream_.pop_front();
    }
}

// With maxKeys_ 2 the third key throws; it has already left the queue and is counted in
// delivered_.
KeyText KeyStreamHost::deliver(KeyText key) {
    if (++delivered_ > maxKeys_) throw StreamEnd{};
    presentsSinceKey_ = 0;
    return key;
}

bool KeyStreamHost::breakRequested() const {
    takeTypedAhead();
    return break_;
}

std::optional<KeyText> KeyStreamHost::pollKey() {
    takeTypedAhead();
    if (queue_.empty()) return std::nullopt;
    KeyText key = std::move(queue_.front());
    queue_.pop_front();
    return deliver(std::move(key));
}

std::optional<KeyText> KeyStreamHost::waitKey(bool wakeOnBreak) {
    takeTypedAhead();
    // Break wins over queued keys, which stay queued for later calls.
    if (wakeOnBreak && break_) return std::nullopt;
    if (!queue_.empty()) {
        KeyText key = std::move(queue_.front());
        queue_.pop_front();
        return deliver(std::move(key));
    }
    for (;;) {
        if (stream_.empty()) throw StreamEnd{};
        KeyEvent next = std::move(stream_.front());
        stream_.pop_front();
        if (!next.key.empty()) {
            takeTypedAhead();
            return deliver(std::move(next.key));
        }
        // Without wakeOnBreak the wait goes on to the next event, and breakRequested reports the
        // break afterwards.
        break_ = true;
        if (wakeOnBreak) return std::nullopt;
    }
}

double KeyStreamHost::now() {
    // A real clock moves between two looks; a program that waits by watching
    // the clock must not spin forever on a fake one.
    clock_ += 0.001;
    return clock_;
}

// A time already past leaves the clock alone, so it never runs backwards.
void KeyStreamHost::sleepUntil(double until) { clock_ = std::max(clock_, until); }

void KeyStreamHost::close(const Screen& screen) {
    checkScreen(screen);
    ++closes_;
    last_ = screen;
}

}  // namespace corvane::fuzz
