#include "windows/beeper.h"

namespace corvane {

Beeper::Beeper(std::function<void()> sound) : sound_(std::move(sound)) {}

Beeper::~Beeper() { finish(); }

void Beeper::beep() {
    const std::lock_guard lock(mutex_);
    if (finishing_) return;
    ++waiting_;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void Beeper::finish() {
    {
        const std::lock_guard lock(mutex_);
        finishing_ = true;
        waiting_ = 0;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void Beeper::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_ > 0 || finishing_; });
        if (finishing_) return;
        --waiting_;
        lock.unlock();
        sound_();
        lock.lock();
    }
}

}  // namespace corvane
