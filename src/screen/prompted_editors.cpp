#include "screen/prompted_editors.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/text_format.h"
#include "screen/prompt_area.h"

namespace corvane {

namespace {

constexpr std::size_t maxNameLength = 35;  // the name field of the record
constexpr double maxScore = 9999999;       // below the 24-bit field's limit, so the mask always fits

// Asks from row 22 until the answer is a whole number 0 to max; a legend,
// when there is one, takes row 22 and pushes the question to row 23. The answer is tested
// as the real value typed, so a huge or fractional value is refused before
// it could be converted. A refusal beeps and asks again over the old text.
double askWholeNumber(Console& console, std::string_view prompt, double max, std::string_view legend = {}) {
    for (;;) {
        console.moveCursor(promptRow, 1);
        if (!legend.empty()) {
            console.writeText(legend);
            console.endLine();
        }
        const double answer = readNumber(console.askLine(prompt));
        if (answer < 0 || answer > max || answer != std::floor(answer)) {
            console.beep();
            continue;
        }
        return answer;
    }
}

}  // namespace

ResumePoint editRecordNumber(ProgramState& state, Console& console) {
    const double answer = askWholeNumber(console, "Edit which record? [0-7, 8 to return to this record] ", 8);
    clearPromptArea(console);
    // 8 keeps the record in memory, unsaved changes included; any other
    // answer reloads, the record shown too, and drops its changes.
    if (answer == 8) return ResumePoint::Redraw;
    state.recordIndex = static_cast<int>(answer);
    return ResumePoint::Reload;
}

ResumePoint editName(PilotRecord& record, Console& console) {
    for (;;) {
        console.moveCursor(promptRow, 1);
        // readText drops leading blanks and stops at a comma unless the
        // answer is quoted; what it gives is stored as it is.
        std::string name = readText(console.askLine("Please name this pilot: [35 char max] "));
        if (name.empty() || name.size() > maxNameLength) {
            console.beep();
            continue;
        }
        record.pilotName = std::move(name);
        clearPromptArea(console);
        return ResumePoint::Redraw;
    }
}

ResumePoint editStatus(PilotRecord& record, Console& console) {
    const double answer = askWholeNumber(console, "Please select status: [0 - 4] ", 4,
                                         "0 Inactive   1 active   2 retired  3 MIA  4 KIA");
    record.status = static_cast<std::int16_t>(answer);
    clearPromptArea(console);
    return ResumePoint::Redraw;
}

ResumePoint editScore(PilotRecord& record, Console& console) {
    const double answer = askWholeNumber(console, "Enter score: ", maxScore);
    record.score = static_cast<std::int32_t>(answer);
    clearPromptArea(console);
    return ResumePoint::Redraw;
}

}  // namespace corvane
