#include "app/error_handler.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/screen_image.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

using test::Blanks;
using test::screenIs;

struct FailureScreenCase {
    int number;
    Colour colour;
    const char* screen;  // every cell, blanks included, in `colour`
};

void PrintTo(const FailureScreenCase& c, std::ostream* out) { *out << "failure " << c.number; }

class FailureScreenTest : public ::testing::TestWithParam<FailureScreenCase> {};

TEST_P(FailureScreenTest, ClearsAndWritesTwoLinesInTheColourInForce) {
    const auto& c = GetParam();
    test::ScriptedHost host;
    Console console(host);
    console.openConsole();
    console.clearScreen();
    console.setColour(12, 0);
    console.moveCursor(10, 10);
    console.writeText("left over");
    console.setColour(c.colour.fg, c.colour.bg);

    EXPECT_THROW(errorHandler(console, c.number), ProgramEnd);

    EXPECT_TRUE(screenIs(console.screen(), c.screen, {{' ', {c.colour.fg, c.colour.bg}}}, Blanks::ByColour));
    EXPECT_EQ(host.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FailureScreenTest,
    ::testing::Values(
        // Yellow: the first load failed, under the frame's colour.
        FailureScreenCase{53, {14, 0}, R"(
File Not Found error, please check that the file  ROSTER.  exists
in the current directory.
cursor 3,1 hidden
)"},
        FailureScreenCase{5, {14, 0}, R"(
Error number  5  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 hidden
)"},
        // Light magenta: failing while the record is drawn.
        FailureScreenCase{4, {13, 0}, R"(
Error number  4  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 hidden
)"},
        // Bright white: every other case.
        FailureScreenCase{75, {15, 0}, R"(
Error number  75  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 hidden
)"},
        FailureScreenCase{255, {15, 0}, R"(
Error number  255  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 hidden
)"}),
    [](const ::testing::TestParamInfo<FailureScreenCase>& info) { return "Failure" + std::to_string(info.param.number); });

}  // namespace
}  // namespace corvane
