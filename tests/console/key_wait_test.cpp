// Waiting: for a fresh key, for the clock, for the break key; and the end.
#include <cmath>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/failure.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

class KeyWaitTest : public ::testing::Test {
protected:
    KeyWaitTest() {
        console.openConsole();
        console.clearScreen();
        console.setColour(15, 0);
    }
    test::ScriptedHost host;
    Console console{host};
};

TEST_F(KeyWaitTest, WaitForKeyDropsKeysTypedBeforeTheCall) {
    host.typeAhead("xy<f1>").type("a");
    EXPECT_EQ(console.waitForKey(), "a");
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(KeyWaitTest, WaitForKeyDeliversExtendedKeysWhole) {
    host.type("<f1>");
    EXPECT_EQ(console.waitForKey(), std::string("\0;", 2));
}

TEST_F(KeyWaitTest, WaitForKeyPaintsTheScreenBeforeWaiting) {
    host.type("a");
    const int before = host.presented().size();
    console.waitForKey();
    EXPECT_GT(host.presented().size(), before);
}

TEST_F(KeyWaitTest, PauseCountsTicksOfTheClock) {
    // 2 s are 36 ticks of 18.2065 Hz; the first tick ends at the clock's next step.
    const double start = host.clock();
    console.pause(2);
    const double startTick = std::floor(start * Console::tickHz);
    EXPECT_DOUBLE_EQ(host.clock(), (startTick + 36) / Console::tickHz);
    EXPECT_GT(host.sleptSeconds(), 35 / Console::tickHz);
    EXPECT_LE(host.sleptSeconds(), 36 / Console::tickHz);
}

TEST_F(KeyWaitTest, PauseLeavesTypedKeysQueued) {
    host.type("S").typeAhead("q");
    EXPECT_EQ(console.readKey(), "S");
    console.pause(2);
    EXPECT_EQ(console.pollKey(), "q");
}

TEST_F(KeyWaitTest, BreakActsWhenAKeyIsHandedOut) {
    // Pressed while waiting for a command key: acted on at the next key.
    host.pressBreak().type("a");
    EXPECT_THROW(console.waitForKey(), ProgramEnd);
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(KeyWaitTest, BreakDiscardsTheQueueAndStopsWriting) {
    host.pressBreakAhead().typeAhead("xyz");
    EXPECT_THROW(console.writeText("never shown"), ProgramEnd);
    EXPECT_EQ(host.keysLeft(), 0u);
    EXPECT_EQ(test::rowText(console.screen(), 1, 1, 11), std::string(11, ' '));
}

TEST_F(KeyWaitTest, EndProgramUnwindsWithStatusZero) {
    try {
        endProgram();
        FAIL() << "endProgram returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitStatus, 0);
    }
}

}  // namespace
}  // namespace corvane
