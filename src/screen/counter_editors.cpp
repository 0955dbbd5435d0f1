#include "screen/counter_editors.h"

#include <algorithm>
#include <string_view>

#include "console/text_format.h"
#include "roster/names.h"
#include "screen/prompt_area.h"

namespace corvane {

namespace {

constexpr int maxCount = 99;  // ejections and each medal
constexpr int rankCount = static_cast<int>(rankNames.size());

bool isDigitKey(const KeyText& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }
int digitOf(const KeyText& key) { return key[0] - '0'; }

// The sign blank, the digits, a blank, and one more blank: the two trailing
// blanks erase the last digit of a longer count shown before.
void showCount(Console& console, int count) {
    console.writeNumber(count);
    console.writeText(" ");
}

// "How many " + the name + the question's tail, from row 22, column 1; the
// line is not ended. The tail's trailing blanks are all that erase the
// previous question.
void askHowMany(Console& console, std::string_view name, std::string_view tail) {
    console.moveCursor(promptRow, 1);
    console.writeText("How many ");
    console.writeText(name);
    console.writeText(tail);
}

}  // namespace

int readCount(Console& console, int column) {
    int count = 0;
    for (;;) {
        console.moveCursor(promptRow, column);
        const KeyText key = console.waitForKey();
        if (isDigitKey(key)) {
            count = std::min(maxCount, count * 10 + digitOf(key));
            showCount(console, count);
        } else if (key == keys::backspace) {
            count /= 10;
            showCount(console, count);
        } else if (key == keys::enter) {
            return count;
        } else {
            console.beep();
        }
    }
}

ResumePoint editRank(PilotRecord& record, Console& console) {
    for (;;) {
        console.moveCursor(promptRow, 1);
        console.writeText("Current rank: ");
        console.writeText(rankName(record.rank));
        // Erases what a longer rank name left on the row.
        console.writeText(repeatChar(16, ' '));
        console.endLine();
        console.writeText("Use + or - to adjust, ENTER to accept");
        console.endLine();

        // The rank changes in the record at each step; Enter only ends.
        const KeyText key = console.waitForKey();
        if (key == "+" || key == "=") {
            record.rank = static_cast<std::int16_t>((record.rank + 1) % rankCount);
        } else if (key == "-") {
            record.rank = static_cast<std::int16_t>((record.rank + rankCount - 1) % rankCount);
        } else if (key == keys::enter) {
            clearPromptArea(console);
            return ResumePoint::Redraw;
        } else {
            console.beep();
        }
    }
}

ResumePoint editDiedAndEjections(PilotRecord& record, Console& console) {
    for (;;) {
        console.moveCursor(promptRow, 1);
        console.writeText("Has pilot ever died before? [Y/N] ");
        console.endLine();
        const KeyText key = console.waitForKey();
        if (key == "Y" || key == "y") {
            record.died = 1;
            break;
        }
        if (key == "N" || key == "n") {
            record.died = 0;
            break;
        }
        console.beep();
    }

    // 41 characters: it covers the 34 of the died question.
    console.moveCursor(promptRow, 1);
    console.writeText("How many times has pilot ejected? [0-99] ");
    console.endLine();
    record.ejections = static_cast<std::int16_t>(readCount(console, 45));

    clearPromptArea(console);
    return ResumePoint::Redraw;
}

ResumePoint editMedals(PilotRecord& record, Console& console) {
    for (std::size_t i = 0; i < medalNames.size(); ++i) {
        // The longest question ends in column 40, before the count at 42.
        askHowMany(console, medalNames[i], "'s?" + repeatChar(20, ' '));
        record.medalCounts[i] = static_cast<std::int16_t>(readCount(console, 42));
    }
    clearPromptArea(console);
    return ResumePoint::Redraw;
}

ResumePoint editCampaigns(PilotRecord& record, Console& console) {
    for (std::size_t i = 1; i < campaignNames.size(); ++i) {
        askHowMany(console, campaignNames[i], " campaigns? [0-9]" + repeatChar(10, ' '));
        // One digit key stores the count and goes on at once; nothing is echoed.
        for (;;) {
            const KeyText key = console.waitForKey();
            if (isDigitKey(key)) {
                record.campaignCounts[i] = static_cast<std::int16_t>(digitOf(key));
                break;
            }
            console.beep();
        }
    }
    clearPromptArea(console);
    return ResumePoint::Redraw;
}

}  // namespace corvane
