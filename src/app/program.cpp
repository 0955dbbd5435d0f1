#include "app/program.h"

#include <new>
#include <optional>

#include "app/error_handler.h"
#include "app/failure_report.h"
#include "app/frame.h"
#include "app/main_cycle.h"
#include "console/console.h"
#include "console/failure.h"
#include "roster/program_state.h"
#include "roster/roster_name.h"

namespace corvane {

ProgramOutcome runProgram(Host& host, FileSystem& files, const RosterPlace& roster) {
    Console console(host);
    ProgramState state;
    state.roster = roster;
    std::optional<int> failed;
    try {
        console.openConsole();
        console.clearScreen();
        // From here on every run-time failure reaches the failure screen.
        try {
            drawFrame(console);
            mainCycle(state, console, files, ResumePoint::Reload);
        } catch (const Failure& failure) {
            failed = failure.number();
            errorHandler(console, failure.number());
        } catch (const std::bad_alloc&) {
            failed = failure::noMemory;
            errorHandler(console, failure::noMemory);
        }
    } catch (const ProgramEnd& end) {
        console.closeConsole();
        if (failed) {
            return {end.exitStatus, failureReport(*failed, state, rosterSpellings(files.dropsTrailingDots()).front(),
                                                  files.currentFolder())};
        }
        return {end.exitStatus, {}};
    }
}

}  // namespace corvane
