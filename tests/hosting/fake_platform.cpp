#include "hosting/fake_platform.h"

namespace corvane::test {

FakePlatform& FakePlatform::type(std::string_view keys) {
    for (KeyText& key : parseKeys(keys)) events_.push_back({Event::Kind::Key, std::move(key), {}});
    return *this;
}

FakePlatform& FakePlatform::resize(WindowSize size) {
    events_.push_back({Event::Kind::Resize, {}, size});
    return *this;
}

FakePlatform& FakePlatform::pressBreak() {
    events_.push_back({Event::Kind::Break, {}, {}});
    return *this;
}

FakePlatform& FakePlatform::later() {
    events_.push_back({Event::Kind::Later, {}, {}});
    return *this;
}

FakePlatform& FakePlatform::loseContent() {
    events_.push_back({Event::Kind::Lost, {}, {}});
    return *this;
}

void FakePlatform::happen(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Resize:
            size_ = e.size;
            changed_ = true;
            break;
        case Event::Kind::Lost:
            changed_ = true;
            break;
        case Event::Kind::Break:
            break_ = true;
            break;
        case Event::Kind::Key:
        case Event::Kind::Later:
            break;
    }
}

bool FakePlatform::windowChanged() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

std::optional<KeyText> FakePlatform::next(Awaited awaited, double until) {
    // What happened before the next key has happened by now; the key itself
    // is there at once, unless only the time is awaited.
    while (!events_.empty() && events_.front().kind != Event::Kind::Key) {
        if (events_.front().kind == Event::Kind::Later && until <= clock_) return std::nullopt;
        const Event e = events_.front();
        events_.pop_front();
        happen(e);
        if (e.kind == Event::Kind::Break && awaited == Awaited::KeyOrBreak) return std::nullopt;
    }
    if (awaited != Awaited::Time && !events_.empty()) {
        KeyText key = std::move(events_.front().key);
        events_.pop_front();
        return key;
    }
    if (until <= clock_) return std::nullopt;
    if (until == forever) throw ScriptEnded();
    clock_ = until;
    return std::nullopt;
}

void FakePlatform::handBack(const Screen& last, bool newRow) {
    handedBack_ = last;
    newRow_ = newRow;
}

}  // namespace corvane::test
