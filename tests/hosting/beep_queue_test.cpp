// The beep rule on a fake clock: beeps in turn, at most four sounding or
// waiting.
#include "hosting/beep_queue.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(BeepQueue, BeepsAskedWhileOthersSoundFollowThemInTurn) {
    BeepQueue queue;
    // A name holding three BEL characters: three beeps, one after another.
    EXPECT_EQ(queue.admit(10), 10.0);
    EXPECT_EQ(queue.admit(10), 10.25);
    EXPECT_EQ(queue.admit(10.1), 10.5);
    // Long after: at once.
    EXPECT_EQ(queue.admit(20), 20.0);
}

// A refused key held down asks for a beep about thirty times a second.
TEST(BeepQueue, AHeldKeyFallsSilentWithinASecondOfBeingLetGo) {
    BeepQueue queue;
    double lastEnd = 0;
    int sounded = 0;
    for (int i = 0; i < 90; ++i) {  // three seconds held
        const double now = 10 + i / 30.0;
        if (const auto start = queue.admit(now)) {
            ++sounded;
            lastEnd = *start + BeepQueue::length;
            EXPECT_LE(*start - now, 3 * BeepQueue::length + 1e-9) << "at most three ahead of a new one";
        }
    }
    const double letGo = 10 + 89 / 30.0;
    EXPECT_LE(lastEnd - letGo, 1.0 + 1e-9);
    EXPECT_GE(sounded, 12) << "it beeps while it is held";
    EXPECT_LE(sounded, 16);
}

TEST(BeepQueue, AFifthBeepAtOnceIsDropped) {
    BeepQueue queue;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.admit(5)) << i;
    EXPECT_FALSE(queue.admit(5));
    EXPECT_TRUE(queue.admit(5.25)) << "the first has ended";
}

}  // namespace
}  // namespace corvane
