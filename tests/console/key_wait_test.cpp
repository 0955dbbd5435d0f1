#include "console/shared_routines.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/failure.h"
#include "support/scripted_host.h"
#include "support/screen_text.h"

namespace corvane {
namespace {

class SharedRoutinesTest : public ::testing::Test {
protected:
    SharedRoutinesTest() {
        console.openConsole();
        console.clearScreen();
        console.setColour(15, 0);
    }
    test::ScriptedHost host;
    Console console{host};
};

TEST_F(SharedRoutinesTest, WaitForKeyDropsKeysTypedBeforeTheCall) {
    host.typeAhead("xy<f1>").type("a");
    EXPECT_EQ(waitForKey(console), "a");
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(SharedRoutinesTest, WaitForKeyDeliversExtendedKeysWhole) {
    host.type("<f1>");
    EXPECT_EQ(waitForKey(console), std::string("\0;", 2));
}

TEST_F(SharedRoutinesTest, WaitForKeyPaintsTheScreenBeforeWaiting) {
    host.type("a");
    const int before = host.presented().size();
    waitForKey(console);
    EXPECT_GT(host.presented().size(), before);
}

TEST_F(SharedRoutinesTest, ClearPromptAreaBlanksColumnsOneToSeventyNine) {
    console.setColour(12, 0);
    for (int row = 21; row <= 23; ++row) {
        console.moveCursor(row, 1);
        console.writeText(std::string(79, '#'));
        console.moveCursor(row, 80);
        console.writeText("!");
    }
    console.setColour(15, 0);
    clearPromptArea(console);
    for (int row : {22, 23}) {
        EXPECT_EQ(test::rowText(console.screen(), row, 1, 79), std::string(79, ' '));
        EXPECT_TRUE(test::rowHasColour(console.screen(), row, 1, 79, {15, 0}));
        EXPECT_EQ(console.screen().at(row, 80), (Cell{'!', {12, 0}})) << "column 80 is never touched";
    }
    EXPECT_EQ(test::rowText(console.screen(), 21, 1, 1), "#");
    EXPECT_EQ(console.screen().cursor(), (Position{23, 80}));
}

TEST_F(SharedRoutinesTest, PauseCountsTicksOfTheClock) {
    // 2 s are 36 ticks of 18.2065 Hz; the first tick ends at the clock's next step.
    const double start = host.clock();
    console.pause(2);
    const double startTick = std::floor(start * Console::tickHz);
    EXPECT_DOUBLE_EQ(host.clock(), (startTick + 36) / Console::tickHz);
    EXPECT_GT(host.sleptSeconds(), 35 / Console::tickHz);
    EXPECT_LE(host.sleptSeconds(), 36 / Console::tickHz);
}

TEST_F(SharedRoutinesTest, PauseLeavesTypedKeysQueued) {
    host.type("S").typeAhead("q");
    EXPECT_EQ(console.readKey(), "S");
    console.pause(2);
    EXPECT_EQ(console.pollKey(), "q");
}

TEST_F(SharedRoutinesTest, BreakActsWhenAKeyIsHandedOut) {
    // Pressed while waiting for a command key: acted on at the next key.
    host.pressBreak().type("a");
    EXPECT_THROW(waitForKey(console), ProgramEnd);
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(SharedRoutinesTest, BreakDiscardsTheQueueAndStopsWriting) {
    host.pressBreakAhead().typeAhead("xyz");
    EXPECT_THROW(console.writeText("never shown"), ProgramEnd);
    EXPECT_EQ(host.keysLeft(), 0u);
    EXPECT_EQ(test::rowText(console.screen(), 1, 1, 11), std::string(11, ' '));
}

TEST_F(SharedRoutinesTest, EndProgramUnwindsWithStatusZero) {
    try {
        endProgram();
        FAIL() << "endProgram returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitStatus, 0);
    }
}

}  // namespace
}  // namespace corvane
