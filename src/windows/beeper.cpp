#include "windows/beeper.h"

#include <chrono>

namespace corvane {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Beeper::Beeper(std::function<void()> sound, std::function<double()> clock)
    : sound_(std::move(sound)), clock_(clock ? std::move(clock) : steadySeconds) {}

Beeper::~Beeper() { finish(); }

void Beeper::beep() {
    const std::lock_guard lock(mutex_);
    if (finishing_ || !queue_.admit(clock_())) return;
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
