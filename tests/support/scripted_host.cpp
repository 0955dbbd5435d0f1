/*
 * Plays a script of key events to the program and records the screens and pauses it answers with.
 * Events stay in script order until the program looks at the keyboard: those typed ahead then move
 * to the queue or set the break flag, while a plain event at the front is taken by a blocking wait
 * alone. Once set, the break flag stays set.
 */
#include "support/scripted_host.h"

#include <algorithm>

namespace corvane::test {

void ScriptedHost::add(std::string_view keys, bool ahead) {
    for (auto& key : parseKeys(keys)) script_.push_back({std::move(key), ahead});
}

ScriptedHost& ScriptedHost::type(std::string_view keys) {
    add(keys, false);
    return *this;
}

ScriptedHost& ScriptedHost::typeAhead(std::string_view keys) {
    add(keys, true);
    return *this;
}

ScriptedHost& ScriptedHost::pressBreak() {
    script_.push_back({KeyText{}, false});
    return *this;
}

ScriptedHost& ScriptedHost::pressBreakAhead() {
    script_.push_back({KeyText{}, true});
    return *this;
}

// Keys typed ahead were pressed while the program was busy with the key
// before them: they are in the queue by the time the program looks again.
void ScriptedHost::takeTypedAhead() const {
    // Stops at the first plain event: after type("S").typeAhead("A"), nothing moves until a wait
    // has taken S.
    while (!script_.empty() && script_.front().ahead) {
        if (script_.front().key.empty())
            break_ = true;
        else
            queue_.push_back(script_.front().key);
        script_.pop_front();
    }
}

bool ScriptedHost::breakRequested() const {
    takeTypedAhead();
    return break_;
}

void ScriptedHost::present(const Screen& screen) {
    presented_.push_back(screen);
}

std::optional<KeyText> ScriptedHost::pollKey() {
    takeTypedAhead();
    if (queue_.empty()) return std::nullopt;
    KeyText key = queue_.front();
    queue_.pop_front();
    return key;
}

std::optional<KeyText> ScriptedHost::waitKey(bool wakeOnBreak) {
    takeTypedAhead();
    // Tested before the queue, so a break overtakes keys already waiting there.
    if (wakeOnBreak && break_) return std::nullopt;
    if (!queue_.empty()) {
        KeyText key = queue_.front();
        queue_.pop_front();
        return key;
    }
    for (;;) {
        if (script_.empty()) throw ScriptExhausted();
        Event next = script_.front();
        script_.pop_front();
        if (!next.key.empty()) {
            // Without this, keysLeft would be the same, but the queue would fill only at the next
            // look.
            takeTypedAhead();  // typed while the program handles this key
            return next.key;
        }
        // When the caller does not wake on a break, the loop goes on to the next event and the
        // flag alone tells of it.
        break_ = true;
        if (wakeOnBreak) return std::nullopt;
    }
}

void ScriptedHost::sleepUntil(double until) {
    // A time already reached adds nothing: from 1000, sleeping until 1002 twice counts 2 seconds.
    if (until > clock_) {
        slept_ += until - clock_;
        clock_ = until;
    }
}

void ScriptedHost::close(const Screen& screen) {
    closed_ = true;
    last_ = screen;
}

}  // namespace corvane::test
