#include "hosting/host_rules.h"

#include <utility>

#include "hosting/size_notice.h"

namespace corvane {

HostRules::HostRules(Platform& platform) : platform_(platform), size_(platform.windowSize()) {}

HostRules::~HostRules() {
    if (closed_) return;
    // The model itself, not a copy: a second screen on the stack would make
    // the way out make room for it.
    model_.setCursorVisible(true);
    handBack(model_);
}

void HostRules::followWindow() {
    if (!platform_.windowChanged()) return;
    size_ = platform_.windowSize();
    wholeNeeded_ = true;
    if (presented_) draw();
}

void HostRules::draw() {
    const Screen* picture = &model_;
    if (tooSmall(size_.rows, size_.cols)) {
        if (!noticed_) noticed_ = std::make_unique<Screen>();
        *noticed_ = withSizeNotice(model_, size_.rows, size_.cols);
        picture = noticed_.get();
    } else {
        noticed_.reset();
    }
    platform_.draw(*picture, std::exchange(wholeNeeded_, false));
}

void HostRules::present(const Screen& screen) {
    // An unchanged model costs nothing, not even a look at its cells: a
    // long paste presents the same screen for every key. The version counts
    // changes of cells only, so the cursor is compared too.
    const bool same = presented_ && screen.version() == model_.version() && screen.cursor() == model_.cursor() &&
                      screen.cursorVisible() == model_.cursorVisible();
    if (same && !wholeNeeded_) return;
    if (!same && &screen != &model_) model_ = screen;
    presented_ = true;
    draw();
}

std::optional<KeyText> HostRules::decide(KeyText key) {
    if (key == keys::repaint) {
        wholeNeeded_ = true;
        if (presented_) draw();
        return std::nullopt;
    }
    followWindow();
    // Before the first picture nothing says why a key would be refused.
    if (presented_ && tooSmall(size_.rows, size_.cols) && !platform_.breakRequested()) {
        platform_.sound();
        return std::nullopt;
    }
    return key;
}

std::optional<KeyText> HostRules::pollKey() {
    for (;;) {
        followWindow();
        std::optional<KeyText> key = platform_.next(Awaited::Key, -forever);
        if (!key) return std::nullopt;
        if (auto decided = decide(std::move(*key))) return decided;
    }
}

std::optional<KeyText> HostRules::waitKey(bool wakeOnBreak) {
    for (;;) {
        followWindow();
        if (wakeOnBreak && platform_.breakRequested()) return std::nullopt;
        std::optional<KeyText> key = platform_.next(wakeOnBreak ? Awaited::KeyOrBreak : Awaited::Key, forever);
        if (!key) continue;
        if (auto decided = decide(std::move(*key))) return decided;
    }
}

bool HostRules::breakRequested() const { return platform_.breakRequested(); }

void HostRules::beep() { platform_.sound(); }

double HostRules::now() { return platform_.now(); }

void HostRules::sleepUntil(double until) {
    for (;;) {
        followWindow();
        if (platform_.now() >= until) return;
        platform_.next(Awaited::Time, until);
    }
}

void HostRules::close(const Screen& screen) {
    if (closed_) return;
    handBack(screen);
}

void HostRules::handBack(const Screen& last) {
    closed_ = true;
    // The shell's prompt starts a row of its own.
    platform_.handBack(last, last.cursor().col != 1);
}

}  // namespace corvane
