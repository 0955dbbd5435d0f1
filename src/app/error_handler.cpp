#include "app/error_handler.h"

#include "console/failure.h"

namespace corvane {

void errorHandler(Console& console, int failureNumber) {
    // No colour is set: the screen is cleared in whatever pair the failure
    // found, so the colour tells where it came from.
    console.clearScreen();
    if (failureNumber == failure::fileNotFound) {
        console.writeText("File Not Found error, please check that the file  ROSTER.  exists");
        console.endLine();
        console.writeText("in the current directory.");
        console.endLine();
    } else {
        console.writeText("Error number ");
        console.writeNumber(failureNumber);
        console.writeText(" occurred in Corvane Editor.");
        console.endLine();
        console.writeText("Please correct and rerun.");
        console.endLine();
    }
    endProgram(1);  // the screen stays; the status tells a script that the run failed
}

}  // namespace corvane
