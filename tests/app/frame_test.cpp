#include "app/frame.h"

#include <gtest/gtest.h>

#include "support/screen_image.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

using test::Blanks;
using test::programColours;
using test::screenIs;

constexpr Colour yellow{14, 0};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        console.openConsole();
        console.clearScreen();
        drawFrame(console);
    }
    const Screen& screen() const { return console.screen(); }
    test::ScriptedHost host;
    Console console{host};
};

// Every cell of the frame, and the colour each was written in: the cells
// the frame leaves for the values and the prompts keep the grey of the
// cleared screen.
TEST_F(FrameTest, DrawsTheTitleLabelsAndLegends) {
    EXPECT_TRUE(screenIs(screen(), R"(
                   {r:Corvane Editor }{w:version 1.1}
                        {w:Copyright 2026 Corvane authors}
          {w:Any game name here is a trademark of its respective owner.}


{y:1.  Record }
{y:2.  Name }
{y:3.  Status }
{y:4.  Rank }
{y:5.  Score }
{y:6.  Died?            Ejected: }
{y:7.  Medals:}
{y:   Purple Heart                            Air Force Commendation}
{y:   Air Medal                               Meritorious Service Award}
{y:   Distinguished Flying Cross              Legion of Merit}
{y:   Silver Star                             Air Force Cross}
{y:   Congressional Medal of Honor         }
{y:8. Campaign Medals:}
{y:  Korea                    Gulf War                 Panama                 }
cursor 20,1 hidden
)",
                         programColours, Blanks::ByColour));
    EXPECT_EQ(screen().colour(), yellow) << "yellow stays in force after the legends";
}

}  // namespace
}  // namespace corvane
