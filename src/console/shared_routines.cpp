#include "shared_routines.h"

#include "failure.h"

namespace corvane {

KeyText waitForKey(Console& console) {
    // Keys typed before the call never count: drain the queue, then block.
    while (!console.pollKey().empty()) {
    }
    return console.readKey();
}

void clearPromptArea(Console& console) {
    console.moveCursor(22, 1);
    console.writeText(repeatChar(79, ' '));
    console.endLine();
    console.writeText(repeatChar(79, ' '));
}

void endProgram(int exitStatus) { throw ProgramEnd{exitStatus}; }

}  // namespace corvane
