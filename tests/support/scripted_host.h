#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/host.h"

namespace corvane::test {

// The program waited for a key the script does not have: a test bug or a
// program that asks more than it should. Never caught by the program.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the program waited for a key after the script ended") {}
};

// A host for tests. Scripted keys are delivered one per blocking wait, in
// order; keys marked as typed ahead are already in the key queue when the
// program next looks (so waitForKey drops them). The clock is fake: a pause
// costs nothing and moves the clock on.
//
//   host.type("5").type("12345<enter>");     // one key per wait
//   host.type("S").typeAhead("A");           // "A" typed during the save
//   host.pressBreak();                        // Ctrl+C at this point
class ScriptedHost : public Host {
public:
    ScriptedHost& type(std::string_view keys);       // parseKeys syntax: "ab<enter><f1><left>"
    ScriptedHost& typeAhead(std::string_view keys);
    ScriptedHost& pressBreak();
    ScriptedHost& pressBreakAhead();                 // Ctrl+C typed ahead of the next wait

    void present(const Screen& screen) override;
    std::optional<KeyText> pollKey() override;
    std::optional<KeyText> waitKey(bool wakeOnBreak) override;
    bool breakRequested() const override;
    void beep() override { ++beeps_; }
    double now() override { return clock_; }
    void sleepUntil(double until) override;
    void close(const Screen& screen) override;

    int beeps() const { return beeps_; }
    double clock() const { return clock_; }
    double sleptSeconds() const { return slept_; }
    bool closed() const { return closed_; }
    // Every screen the program presented, in order (before each wait and
    // pause), and the screen it handed back at the end.
    const std::vector<Screen>& presented() const { return presented_; }
    const Screen& lastScreen() const { return last_; }
    std::size_t keysLeft() const { return script_.size() + queue_.size(); }

private:
    struct Event {
        KeyText key;  // empty: the break key
        bool ahead = false;
    };
    void add(std::string_view keys, bool ahead);
    void takeTypedAhead() const;

    // Mutable because looking at the break request is a look at the keyboard
    // too: keys typed ahead arrive whenever the program looks.
    mutable std::deque<Event> script_;
    mutable std::deque<KeyText> queue_;
    mutable bool break_ = false;
    int beeps_ = 0;
    double clock_ = 1000.0;
    double slept_ = 0;
    bool closed_ = false;
    std::vector<Screen> presented_;
    Screen last_;
};

}  // namespace corvane::test
