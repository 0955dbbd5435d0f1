// The beep's thread: beeps in turn while the program goes on, and the end
// that lets a sounding one finish.

#include "windows/beeper.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// A tone that sounds until the test lets it end.
class HeldTone {
public:
    void operator()() {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_ >= started_; });
        ++ended_;
        changed_.notify_all();
    }
    void releaseOne() {
        const std::lock_guard lock(mutex_);
        ++released_;
        changed_.notify_all();
    }
    // Waits until `n` tones have started; false after a second.
    bool started(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 1s, [&] { return started_ >= n; });
    }
    int startedCount() {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    int endedCount() {
        const std::lock_guard lock(mutex_);
        return ended_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0;
    int released_ = 0;
    int ended_ = 0;
};

TEST(Beeper, BeepsAskedWhileOneSoundsFollowInTurnAndTheCallerGoesOn) {
    HeldTone tone;
    Beeper beeper([&] { tone(); });
    beeper.beep();
    beeper.beep();
    beeper.beep();  // all three asked while the first sounds: none of them blocks
    ASSERT_TRUE(tone.started(1));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(tone.startedCount(), 1) << "one tone at a time";
    tone.releaseOne();
    ASSERT_TRUE(tone.started(2));
    tone.releaseOne();
    ASSERT_TRUE(tone.started(3));
    tone.releaseOne();
    beeper.finish();
    EXPECT_EQ(tone.endedCount(), 3);
}

TEST(Beeper, FinishingLetsTheSoundingToneEndAndDropsTheRest) {
    HeldTone tone;
    Beeper beeper([&] { tone(); });
    beeper.beep();
    beeper.beep();
    ASSERT_TRUE(tone.started(1));
    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        tone.releaseOne();
    });
    const auto before = std::chrono::steady_clock::now();
    beeper.finish();
    EXPECT_GE(std::chrono::steady_clock::now() - before, 90ms) << "finish waits for the sounding tone";
    releaser.join();
    EXPECT_EQ(tone.endedCount(), 1);
    EXPECT_EQ(tone.startedCount(), 1) << "the waiting beep is dropped";
    beeper.beep();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(tone.startedCount(), 1) << "no beep after the end";
}

// A refused key held down asks for a beep about thirty times a second: at
// most four sound or wait, the rest are dropped, and once they have had
// their second a beep sounds again.
TEST(Beeper, AtMostFourSoundOrWaitAndTheRestAreDropped) {
    HeldTone tone;
    double now = 100;
    Beeper beeper([&] { tone(); }, [&] { return now; });
    for (int i = 0; i < 10; ++i) beeper.beep();
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(tone.started(i));
        tone.releaseOne();
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(tone.startedCount(), 4);
    now += 1;
    beeper.beep();
    ASSERT_TRUE(tone.started(5));
    tone.releaseOne();
    beeper.finish();
}

TEST(Beeper, NoThreadWithoutABeep) {
    int tones = 0;
    {
        Beeper beeper([&] { ++tones; });
    }
    EXPECT_EQ(tones, 0);
}

}  // namespace
}  // namespace corvane
