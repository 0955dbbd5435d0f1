#include "app/error_handler.h"

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/scripted_host.h"
#include "support/screen_text.h"

namespace corvane {
namespace {

using test::rowText;

struct FailureScreenCase {
    int number;
    Colour colour;
    std::string line1;
    std::string line2;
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

    const Screen& screen = console.screen();
    EXPECT_EQ(rowText(screen, 1), c.line1 + std::string(80 - c.line1.size(), ' '));
    EXPECT_EQ(rowText(screen, 2), c.line2 + std::string(80 - c.line2.size(), ' '));
    for (int row = 1; row <= 25; ++row) {
        if (row > 2) {
            EXPECT_EQ(rowText(screen, row), std::string(80, ' ')) << row;
        }
        EXPECT_TRUE(test::rowHasColour(screen, row, 1, 80, c.colour));
    }
    EXPECT_EQ(screen.cursor(), (Position{3, 1}));
    EXPECT_EQ(host.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FailureScreenTest,
    ::testing::Values(
        // Yellow: the first load failed, under the frame's colour.
        FailureScreenCase{53, {14, 0}, "File Not Found error, please check that the file  ROSTER.  exists",
                          "in the current directory."},
        FailureScreenCase{5, {14, 0}, "Error number  5  occurred in Corvane Editor.", "Please correct and rerun."},
        // Light magenta: failing while the record is drawn.
        FailureScreenCase{4, {13, 0}, "Error number  4  occurred in Corvane Editor.", "Please correct and rerun."},
        // Bright white: every other case.
        FailureScreenCase{75, {15, 0}, "Error number  75  occurred in Corvane Editor.", "Please correct and rerun."},
        FailureScreenCase{255, {15, 0}, "Error number  255  occurred in Corvane Editor.", "Please correct and rerun."}),
    [](const ::testing::TestParamInfo<FailureScreenCase>& info) { return "Failure" + std::to_string(info.param.number); });

}  // namespace
}  // namespace corvane
