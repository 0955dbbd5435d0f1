#include "program.h"

#include <new>

#include "console/console.h"
#include "console/failure.h"
#include "error_handler.h"
#include "frame.h"
#include "main_cycle.h"
#include "roster/program_state.h"

namespace corvane {

int runProgram(Host& host, FileSystem& files) {
    Console console(host);
    try {
        console.openConsole();
        console.clearScreen();
        ProgramState state;
        // From here on every run-time failure reaches the failure screen.
        try {
            drawFrame(console);
            mainCycle(state, console, files, ResumePoint::Reload);
        } catch (const Failure& failure) {
            errorHandler(console, failure.number());
        } catch (const std::bad_alloc&) {
            errorHandler(console, failure::noMemory);
        }
    } catch (const ProgramEnd& end) {
        console.closeConsole();
        return end.exitStatus;
    }
}

}  // namespace corvane
