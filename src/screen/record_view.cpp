#include "record_view.h"

#include <array>
#include <string_view>

#include "console/text_format.h"
#include "roster/names.h"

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

constexpr int fieldWidth = 40;
constexpr int ejectionsWidth = 5;  // " 255 ", the widest number text of a byte  // name and rank: trailing blanks cover a longer earlier value

void writePadded(Console& console, std::string_view text) {
    console.writeText(text);
    console.writeText(repeatChar(fieldWidth - static_cast<int>(text.size()), ' '));
}

}  // namespace

void drawRecord(const ProgramState& state, Console& console) {
    const PilotRecord& record = state.record;
    console.setColour(13, 0);

    console.moveCursor(6, 12);
    console.writeNumber(state.recordIndex);
    console.endLine();

    // The name goes out byte for byte: after a load it still holds the field's
    // zero bytes, which show as blank cells.
    console.moveCursor(7, 12);
    writePadded(console, record.pilotName);
    console.endLine();

    console.moveCursor(8, 13);
    console.writeText(statusText(record.status));
    console.endLine();

    // A rank code without a name ends the drawing here with failure 4.
    console.moveCursor(9, 13);
    writePadded(console, rankName(record.rank));

    // Seven digit positions; a file can hold a score of eight digits, which
    // then comes out in the "%" form.
    console.moveCursor(10, 13);
    console.writeText(formatNumber("# ### ###", record.score));

    console.moveCursor(11, 13);
    console.writeText(record.died != 0 ? "Yes" : "No ");
    console.endLine();

    // A byte from the file can hold three digits; the blanks after the number
    // text cover what a longer count drawn before left there.
    console.moveCursor(11, 31);
    console.writeNumber(record.ejections);
    console.writeText(repeatChar(ejectionsWidth - static_cast<int>(numberText(record.ejections).size()), ' '));
    console.endLine();

    // Two counts a row, each just left of its name in the medal legend.
    for (std::size_t i = 0; i < record.medalCounts.size(); ++i) {
        console.moveCursor(13 + static_cast<int>(i / 2), i % 2 == 0 ? 1 : 40);
        console.writeText(formatNumber("##", record.medalCounts[i]));
    }

    for (int i = 1; i <= 3; ++i) {
        console.moveCursor(19, 25 * (i - 1) + 1);
        console.writeText(formatNumber("#", record.campaignCounts[static_cast<std::size_t>(i)]));
    }

    console.moveCursor(21, 25);
    console.setColour(11, 0);
    console.writeText("[S]ave   [A]bort to DOS   [1-8] Edit");
    console.endLine();

    // Everything the command loop and the editors write is bright white.
    console.setColour(15, 0);
}

}  // namespace corvane
