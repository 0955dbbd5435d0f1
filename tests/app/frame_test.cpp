#include "app/frame.h"

#include <gtest/gtest.h>

#include "roster/names.h"
#include "support/scripted_host.h"
#include "support/screen_text.h"

namespace corvane {
namespace {

using test::rowHasColour;
using test::rowText;
using test::textAt;

constexpr Colour lightRed{12, 0}, brightWhite{15, 0}, yellow{14, 0};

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

TEST_F(FrameTest, TitleBlock) {
    EXPECT_TRUE(textAt(screen(), 1, 20, "Corvane Editor version 1.1"));
    EXPECT_TRUE(rowHasColour(screen(), 1, 20, 34, lightRed));
    EXPECT_TRUE(rowHasColour(screen(), 1, 35, 45, brightWhite));
    EXPECT_EQ(rowText(screen(), 1, 1, 19), std::string(19, ' '));
    EXPECT_EQ(rowText(screen(), 1, 46, 80), std::string(35, ' '));

    // The notice lines are centred: column = (80 - length) / 2.
    for (const auto& [row, text] : {std::pair{2, authorshipNotice}, std::pair{3, trademarkNotice}}) {
        const int col = (80 - static_cast<int>(text.size())) / 2;
        EXPECT_TRUE(textAt(screen(), row, col, text));
        EXPECT_TRUE(rowHasColour(screen(), row, col, col + static_cast<int>(text.size()) - 1, brightWhite));
        EXPECT_EQ(rowText(screen(), row, 1, col - 1), std::string(static_cast<std::size_t>(col - 1), ' '));
    }
}

TEST_F(FrameTest, FieldLabels) {
    const char* labels[] = {"1.  Record ", "2.  Name ", "3.  Status ", "4.  Rank ",
                            "5.  Score ", "6.  Died?            Ejected: ", "7.  Medals:"};
    for (int i = 0; i < 7; ++i) {
        const std::string label = labels[i];
        EXPECT_EQ(rowText(screen(), 6 + i), label + std::string(80 - label.size(), ' '));
        EXPECT_TRUE(rowHasColour(screen(), 6 + i, 1, static_cast<int>(label.size()), yellow));
    }
    EXPECT_EQ(rowText(screen(), 18), "8. Campaign Medals:" + std::string(61, ' '));
}

TEST_F(FrameTest, MedalAndCampaignLegends) {
    const auto padded = [](std::string text, std::size_t width) { return text + std::string(width - text.size(), ' '); };
    EXPECT_EQ(rowText(screen(), 13), padded(padded("   Purple Heart", 40) + "   Air Force Commendation", 80));
    EXPECT_TRUE(textAt(screen(), 14, 1, "   Air Medal"));
    EXPECT_TRUE(textAt(screen(), 14, 41, "   Meritorious Service Award"));
    EXPECT_TRUE(textAt(screen(), 15, 4, "Distinguished Flying Cross"));
    EXPECT_TRUE(textAt(screen(), 15, 44, "Legion of Merit"));
    EXPECT_TRUE(textAt(screen(), 16, 4, "Silver Star"));
    EXPECT_TRUE(textAt(screen(), 16, 44, "Air Force Cross"));
    EXPECT_EQ(rowText(screen(), 17), "   Congressional Medal of Honor" + std::string(49, ' '));
    EXPECT_EQ(rowText(screen(), 19), "  Korea                    Gulf War                 Panama" + std::string(22, ' '));
    // Every cell the legends write is yellow: 40 columns and an odd entry on rows 13-16.
    for (int row = 13; row <= 16; ++row) {
        const auto odd = medalNames[static_cast<std::size_t>(2 * (row - 13) + 1)];
        EXPECT_TRUE(rowHasColour(screen(), row, 1, 43 + static_cast<int>(odd.size()), yellow));
    }
    EXPECT_TRUE(rowHasColour(screen(), 17, 1, 40, yellow));
    EXPECT_TRUE(rowHasColour(screen(), 19, 1, 75, yellow));
}

TEST_F(FrameTest, RowsLeftForValuesAndPromptsAreUntouched) {
    for (int row : {4, 5, 20, 21, 22, 23, 24, 25}) {
        EXPECT_EQ(rowText(screen(), row), std::string(80, ' ')) << row;
        EXPECT_TRUE(rowHasColour(screen(), row, 1, 80, {7, 0})) << row;
    }
    EXPECT_EQ(screen().colour(), yellow) << "yellow stays in force after the legends";
    EXPECT_EQ(screen().cursor(), (Position{20, 1}));
}

}  // namespace
}  // namespace corvane
