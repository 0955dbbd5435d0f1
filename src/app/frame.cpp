#include "app/frame.h"

#include <cstddef>

#include "console/text_format.h"
#include "roster/names.h"
#include "screen/field_places.h"

namespace corvane {

namespace {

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

// Three blanks before each name, over the count's columns; the blanks after
// an even entry's name run on to the first column of the odd entry's count,
// so the row is covered from column 1 to column 40 even when the odd entry
// is missing.
void drawMedalLegend(Console& console) {
    for (std::size_t i = 0; i < medalNames.size(); ++i) {
        const LegendPlace legend = medalPlace(i);
        const std::string_view name = medalNames[i];
        console.moveCursor(legend.row, legend.nameColumn - 3);
        console.writeText(repeatChar(3, ' '));
        console.writeText(name);
        if (i % 2 == 0) {
            const int nameEnd = legend.nameColumn + static_cast<int>(name.size());
            console.writeText(repeatChar(medalPlace(i + 1).countColumn - nameEnd + 1, ' '));
        }
    }
}

// Each entry covers its 25 columns: the count's place, a blank, the name and
// blanks up to the next entry.
void drawCampaignLegend(Console& console) {
    for (std::size_t i = 1; i < campaignNames.size(); ++i) {
        const LegendPlace legend = campaignPlace(i);
        const std::string_view name = campaignNames[i];
        console.moveCursor(legend.row, legend.countColumn);
        console.writeText(repeatChar(legend.nameColumn - legend.countColumn, ' '));
        console.writeText(name);
        const int nameEnd = legend.nameColumn + static_cast<int>(name.size());
        console.writeText(repeatChar(campaignPlace(i + 1).countColumn - nameEnd, ' '));
    }
    console.endLine();
}

}  // namespace

void drawFrame(Console& console) {
    drawTitle(console);

    console.setColour(14, 0);
    for (const FieldPlace& field : labelledPlaces) {
        console.moveCursor(field.row, 1);
        console.writeText(field.label);
    }
    drawMedalLegend(console);
    drawCampaignLegend(console);
}

}  // namespace corvane
