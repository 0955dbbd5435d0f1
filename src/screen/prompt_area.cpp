#include "screen/prompt_area.h"

#include "console/text_format.h"

namespace corvane {

void clearPromptArea(Console& console) {
    console.moveCursor(promptRow, 1);
    console.writeText(repeatChar(promptWidth, ' '));
    console.endLine();
    console.writeText(repeatChar(promptWidth, ' '));
}

void confirmSaved(Console& console) {
    // No colour is set: the message takes the bright white the record view leaves.
    console.moveCursor(promptRow, 24);
    console.writeText("Roster record saved successfully");
    console.endLine();
    console.pause(2);
    clearPromptArea(console);
}

}  // namespace corvane
