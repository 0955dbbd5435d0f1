// The rules every host keeps, on a fake platform: the unchanged picture,
// Ctrl+L, the window too small and grown again, the break at any size, the
// end.
#include "hosting/host_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/failure.h"
#include "hosting/fake_platform.h"
#include "support/screen_text.h"

namespace corvane {
namespace {

using test::FakePlatform;

constexpr WindowSize small{20, 70};

Screen record(std::string_view name) {
    Screen s;
    s.setColour({13, 0});
    s.moveCursor({7, 12});
    for (const char c : name) s.put(static_cast<std::uint8_t>(c));
    return s;
}

TEST(HostRules, AnUnchangedPictureIsNotDrawnAgainButAMovedCursorIs) {
    FakePlatform platform;
    HostRules host(platform);
    Screen s = record("Storm");
    host.present(s);
    host.present(s);
    ASSERT_EQ(platform.drawn().size(), 1u);
    EXPECT_FALSE(platform.drawn()[0].whole) << "the platform knows nothing is drawn yet";
    // The version counts cells only: the cursor is compared too.
    s.moveCursor({22, 1});
    host.present(s);
    s.setCursorVisible(true);
    host.present(s);
    ASSERT_EQ(platform.drawn().size(), 3u);
    EXPECT_TRUE(platform.drawn()[2].picture.cursorVisible());
}

TEST(HostRules, CtrlLDrawsTheWholeWindowAndNeverReachesTheProgram) {
    FakePlatform platform;
    platform.type("<12>a");
    HostRules host(platform);
    host.present(record("Storm"));
    EXPECT_EQ(host.waitKey(false), KeyText("a"));
    ASSERT_EQ(platform.drawn().size(), 2u);
    EXPECT_TRUE(platform.drawn()[1].whole);
    EXPECT_EQ(test::rowText(platform.drawn()[1].picture, 7, 12, 16), "Storm");
}

TEST(HostRules, ATooSmallWindowShowsTheNoticeRefusesKeysAndGrownShowsThePictureAgain) {
    FakePlatform platform(small);
    platform.type("s").resize({25, 80}).type("s");
    HostRules host(platform);
    const Screen s = record("Storm");
    host.present(s);
    const Screen& noticed = platform.drawn().back().picture;
    EXPECT_EQ(test::rowText(noticed, 20, 1, 56), "Needs a window of at least 80 x 24; this one is 70 x 20.");
    EXPECT_EQ(noticed.at(20, 1).colour, (Colour{15, 4}));
    EXPECT_EQ(test::rowText(noticed, 7, 12, 16), "Storm") << "what fits of the picture stays";
    EXPECT_FALSE(noticed.cursorVisible());

    EXPECT_EQ(host.waitKey(false), KeyText("s")) << "the second s, after the window grew";
    EXPECT_EQ(platform.sounds(), 1) << "the first refused with the beep";
    const FakePlatform::Drawn& grown = platform.drawn().back();
    EXPECT_TRUE(grown.whole);
    EXPECT_EQ(test::rowText(grown.picture, 20), std::string(80, ' ')) << "no notice";
    EXPECT_EQ(test::rowText(grown.picture, 7, 12, 16), "Storm");
}

// At 80 x 24 the program loses only row 25, which it never writes.
TEST(HostRules, EightyByTwentyFourIsLargeEnough) {
    for (const WindowSize size : {WindowSize{24, 80}, WindowSize{23, 80}, WindowSize{24, 79}}) {
        FakePlatform platform(size);
        platform.type("s<enter>");
        HostRules host(platform);
        host.present(record("Storm"));
        const bool large = size.rows >= 24 && size.cols >= 80;
        if (large) {
            EXPECT_EQ(host.pollKey(), KeyText("s"));
        } else {
            EXPECT_EQ(host.pollKey(), std::nullopt) << size.rows << " x " << size.cols;
        }
        EXPECT_EQ(platform.sounds(), large ? 0 : 2) << size.rows << " x " << size.cols;
    }
}

// The keys come after a burst of size changes that ends large: each is
// decided on the size as it is when it is taken, never on one older than it.
TEST(HostRules, AKeyIsDecidedOnTheSizeAsItIsWhenItIsTaken) {
    FakePlatform platform;
    for (int i = 0; i < 10; ++i) platform.resize(i % 2 == 0 ? small : WindowSize{25, 80});
    platform.resize(small).type("x").resize({25, 80}).type("2");
    HostRules host(platform);
    host.present(record("Storm"));
    EXPECT_EQ(host.waitKey(false), KeyText("2"));
    EXPECT_EQ(platform.sounds(), 1) << "only x, typed while the window was small";
    EXPECT_TRUE(platform.drawn().back().whole);
}

// A key can be refused only once a picture shows the notice that says why:
// keys typed before the first picture are handed out (the program drops
// them when it waits for a fresh key).
TEST(HostRules, NoKeyIsRefusedBeforeTheFirstPicture) {
    FakePlatform platform(small);
    platform.type("q");
    HostRules host(platform);
    EXPECT_EQ(host.pollKey(), KeyText("q"));
    EXPECT_EQ(platform.sounds(), 0);
}

// Ctrl+C waits for the next key at any size; the key it waits for is pressed
// all the same when the window is too small, and the program ends.
TEST(HostRules, TheBreakEndsTheProgramAtTheNextKeyAlsoInATooSmallWindow) {
    FakePlatform platform(small);
    platform.later().pressBreak().type("s");
    HostRules host(platform);
    Console console(host);
    console.openConsole();
    console.clearScreen();
    EXPECT_THROW(console.waitForKey(), ProgramEnd);
    EXPECT_EQ(platform.drawn().size(), 1u) << "the notice was up when the key came";
    EXPECT_EQ(platform.sounds(), 0);
    EXPECT_EQ(platform.eventsLeft(), 0u);
}

TEST(HostRules, APauseWaitsOnTheClockAndRedrawsAfterAResize) {
    FakePlatform platform;
    platform.resize(small).type("k");
    HostRules host(platform);
    host.present(record("Storm"));
    const double start = host.now();
    host.sleepUntil(start + 2);
    EXPECT_DOUBLE_EQ(host.now(), start + 2);
    EXPECT_TRUE(platform.drawn().back().whole);
    EXPECT_EQ(test::rowText(platform.drawn().back().picture, 20, 1, 5), "Needs");
    EXPECT_EQ(platform.eventsLeft(), 1u) << "the key stays queued";
}

TEST(HostRules, TheWindowLostIsDrawnWholeAgain) {
    FakePlatform platform;
    platform.loseContent().type("a");
    HostRules host(platform);
    host.present(record("Storm"));
    EXPECT_EQ(host.waitKey(true), KeyText("a"));
    ASSERT_EQ(platform.drawn().size(), 2u);
    EXPECT_TRUE(platform.drawn()[1].whole);
}

TEST(HostRules, AWaitThatWakesOnTheBreakReturnsNothing) {
    FakePlatform platform;
    platform.pressBreak();
    HostRules host(platform);
    host.present(record("Storm"));
    EXPECT_EQ(host.waitKey(true), std::nullopt);
    EXPECT_TRUE(host.breakRequested());
}

// The shell's prompt starts a row of its own: the platform moves on to the
// next row unless the cursor is in column 1 already.
TEST(HostRules, TheEndHandsTheLastScreenBackWithThePromptOnARowOfItsOwn) {
    for (const int col : {1, 14}) {
        FakePlatform platform(small);
        {
            HostRules host(platform);
            Screen s = record("Storm");
            s.moveCursor({22, col});
            s.setCursorVisible(true);
            host.present(s);
            host.close(s);
            host.close(s);
        }
        ASSERT_TRUE(platform.handedBack());
        EXPECT_EQ(platform.handedBackNewRow(), col != 1);
        EXPECT_EQ(test::rowText(platform.handedBackScreen(), 20), std::string(80, ' ')) << "no notice";
        EXPECT_EQ(platform.handedBackScreen().cursor(), (Position{22, col}));
    }
}

TEST(HostRules, AnExceptionPastTheConsoleHandsBackTheLastPictureWithTheCursorShown) {
    FakePlatform platform;
    {
        HostRules host(platform);
        host.present(record("Storm"));
    }
    ASSERT_TRUE(platform.handedBack());
    EXPECT_EQ(test::rowText(platform.handedBackScreen(), 7, 12, 16), "Storm");
    EXPECT_TRUE(platform.handedBackScreen().cursorVisible());
    EXPECT_TRUE(platform.handedBackNewRow());
}

}  // namespace
}  // namespace corvane
