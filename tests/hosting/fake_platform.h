#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/platform.h"

namespace corvane::test {

// A platform for the host rules' tests. What happens to it is scripted, in
// order: keys typed, the window resized (as a terminal's SIGWINCH does, at
// any moment: the rules see it only by asking windowChanged()), the break
// key. The clock is fake: a timed wait moves it on.
class FakePlatform : public Platform {
public:
    struct Drawn {
        Screen picture;
        bool whole;
    };

    explicit FakePlatform(WindowSize size = {}) : size_(size) {}

    FakePlatform& type(std::string_view keys);
    FakePlatform& resize(WindowSize size);
    FakePlatform& pressBreak();
    // The window's content is lost (a terminal taken back after a stop).
    FakePlatform& loseContent();
    // What follows comes only once the rules block: a look that does not
    // wait (pollKey, the drain of keys typed ahead) finds nothing after it.
    FakePlatform& later();

    bool windowChanged() override;
    WindowSize windowSize() const override { return size_; }
    void draw(const Screen& picture, bool whole) override { drawn_.push_back({picture, whole}); }
    std::optional<KeyText> next(Awaited awaited, double until) override;
    bool breakRequested() const override { return break_; }
    void sound() override { ++sounds_; }
    double now() override { return clock_; }
    void handBack(const Screen& last, bool newRow) override;

    const std::vector<Drawn>& drawn() const { return drawn_; }
    int sounds() const { return sounds_; }
    bool handedBack() const { return handedBack_.has_value(); }
    const Screen& handedBackScreen() const { return *handedBack_; }
    bool handedBackNewRow() const { return newRow_; }
    std::size_t eventsLeft() const { return events_.size(); }

private:
    struct Event {
        enum class Kind { Key, Resize, Break, Lost, Later } kind;
        KeyText key;
        WindowSize size;
    };
    // The events that happen before the next key: resizes and the break.
    void happen(const Event& e);

    std::deque<Event> events_;
    WindowSize size_;
    bool changed_ = false;
    bool break_ = false;
    double clock_ = 100;
    int sounds_ = 0;
    std::vector<Drawn> drawn_;
    std::optional<Screen> handedBack_;
    bool newRow_ = false;
};

// The program waited for a key the script does not have.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the rules waited for a key after the script ended") {}
};

}  // namespace corvane::test
