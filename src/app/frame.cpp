#include "frame.h"

#include <array>

#include "roster/names.h"

namespace corvane {

namespace {

constexpr std::array<std::string_view, 7> fieldLabels = {
    "1.  Record ",
    "2.  Name ",
    "3.  Status ",
    "4.  Rank ",
    "5.  Score ",
    "6.  Died?            Ejected: ",
    "7.  Medals:",
};

void drawTitle(Console& console) {
    console.moveCursor(1, 20);
    console.setColour(12, 0);
    console.writeText("Corvane Editor ");
    console.setColour(15, 0);
    console.writeText("version 1.1");
    console.endLine();
    console.moveCursor(2, centredColumn(authorshipNotice));
    console.writeText(authorshipNotice);
    console.endLine();
    console.moveCursor(3, centredColumn(trademarkNotice));
    console.writeText(trademarkNotice);
    console.endLine();
}

// Two names a row: even indexes from column 4, odd ones from column 44; the
// counts go into columns 1-2 and 40-41 later.
void drawMedalLegend(Console& console) {
    console.moveCursor(13, 1);
    for (std::size_t i = 0; i < medalNames.size(); ++i) {
        const std::string_view name = medalNames[i];
        console.writeText(repeatChar(3, ' '));
        console.writeText(name);
        if (i % 2 == 0)
            console.writeText(repeatChar(37 - static_cast<int>(name.size()), ' '));
        else
            console.endLine();
    }
    console.endLine();
}

// Entries of 25 columns, names from columns 3, 28 and 53; the counts go into
// columns 1, 26 and 51.
void drawCampaignLegend(Console& console) {
    for (std::size_t i = 1; i < campaignNames.size(); ++i) {
        console.writeText(repeatChar(2, ' '));
        console.writeText(campaignNames[i]);
        console.writeText(repeatChar(23 - static_cast<int>(campaignNames[i].size()), ' '));
    }
    console.endLine();
}

}  // namespace

void drawFrame(Console& console) {
    drawTitle(console);

    console.setColour(14, 0);
    console.moveCursor(6, 1);
    for (const std::string_view label : fieldLabels) {
        console.writeText(label);
        console.endLine();
    }
    drawMedalLegend(console);
    console.writeText("8. Campaign Medals:");
    console.endLine();
    drawCampaignLegend(console);
}

}  // namespace corvane
