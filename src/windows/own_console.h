#pragma once

// A console of the program's own: Windows made it when the program was
// started from Explorer (double-clicked, or a roster dragged onto it), and
// closes its window the moment the program ends. From a shell the console
// is the shell's, and stays.

#include <windows.h>

namespace corvane {

// Whether no other process (a shell) shares the console.
bool consoleIsOwn();

// The buffer and the window set to 80 x 25, the screen's size, from
// whatever size the user's settings give a new console; what the console
// cannot do (a font too large for the display) stays as it is.
void fitWindowToScreen(HANDLE output);

// A short line, and a wait for a key, so that the last screen or the line
// after a failure stays readable until the user lets the window close.
void awaitKeyBeforeClosing(HANDLE input, HANDLE output);

}  // namespace corvane
