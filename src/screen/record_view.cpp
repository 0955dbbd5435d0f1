#include "screen/record_view.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/text_format.h"
#include "roster/names.h"
#include "screen/field_places.h"

namespace corvane {

namespace {

// By status code. Every text is 17 columns wide, so each covers any other.
constexpr std::array<std::string_view, 5> statusTexts = {
    "*inactive*       ",
    "*active*         ",
    "Retired          ",
    "Missing in Action",
    "Killed in Action ",
};
constexpr std::string_view unknownStatusText = "***unknown***    ";

std::string_view statusText(int code) {
    if (code < 0 || code >= static_cast<int>(statusTexts.size())) return unknownStatusText;
    return statusTexts[static_cast<std::size_t>(code)];
}

constexpr int fieldWidth = 40;  // name and rank: trailing blanks cover a longer earlier value
constexpr int ejectionsWidth = 5;  // " 255 ", the widest number text of a byte

void writePadded(Console& console, std::string_view text) {
    console.writeText(text);
    console.writeText(repeatChar(fieldWidth - static_cast<int>(text.size()), ' '));
}

}  // namespace

void drawRecord(const ProgramState& state, Console& console) {
    const PilotRecord& record = state.record;
    console.setColour(13, 0);

    console.moveCursor(place::record.row, place::record.valueColumn);
    console.writeNumber(state.recordIndex);
    console.endLine();

    // The name goes out byte for byte: after a load it still holds the field's
    // zero bytes, which show as blank cells.
    console.moveCursor(place::name.row, place::name.valueColumn);
    writePadded(console, record.pilotName);
    console.endLine();

    console.moveCursor(place::status.row, place::status.valueColumn);
    console.writeText(statusText(record.status));
    console.endLine();

    // A rank code without a name ends the drawing here with failure 4.
    console.moveCursor(place::rank.row, place::rank.valueColumn);
    writePadded(console, rankName(record.rank));

    // Seven digit positions; a file can hold a score of eight digits, which
    // then comes out in the "%" form.
    console.moveCursor(place::score.row, place::score.valueColumn);
    console.writeText(formatNumber("# ### ###", record.score));

    console.moveCursor(place::died.row, place::died.valueColumn);
    console.writeText(record.died != 0 ? "Yes" : "No ");
    console.endLine();

    // A byte from the file can hold three digits; the blanks after the number
    // text cover what a longer count drawn before left there.
    console.moveCursor(place::ejections.row, place::ejections.valueColumn);
    console.writeNumber(record.ejections);
    console.writeText(repeatChar(ejectionsWidth - static_cast<int>(numberText(record.ejections).size()), ' '));
    console.endLine();

    // Each count just left of its name in the legend.
    for (std::size_t i = 0; i < record.medalCounts.size(); ++i) {
        const LegendPlace legend = medalPlace(i);
        console.moveCursor(legend.row, legend.countColumn);
        console.writeText(formatNumber("##", record.medalCounts[i]));
    }
    for (std::size_t i = 1; i < record.campaignCounts.size(); ++i) {
        const LegendPlace legend = campaignPlace(i);
        console.moveCursor(legend.row, legend.countColumn);
        console.writeText(formatNumber("#", record.campaignCounts[i]));
    }

    console.moveCursor(commandRow, commandColumn);
    console.setColour(11, 0);
    console.writeText(commandLine);
    console.endLine();

    // Everything the command loop and the editors write is bright white.
    console.setColour(15, 0);
}

}  // namespace corvane
