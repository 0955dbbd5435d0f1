#include "app/main_cycle.h"

#include "app/command_loop.h"
#include "roster/roster_file.h"
#include "screen/record_view.h"

namespace corvane {

void mainCycle(ProgramState& state, Console& console, FileSystem& files, ResumePoint entry) {
    ResumePoint next = entry;
    for (;;) {
        // From whichever step the cycle enters, the steps after it follow.
        switch (next) {
            case ResumePoint::Reload:
                loadRecord(state, files);
                [[fallthrough]];
            case ResumePoint::Redraw:
                drawRecord(state, console);
                [[fallthrough]];
            case ResumePoint::AwaitCommand:
                next = commandLoop(state, console, files);
        }
    }
}

}  // namespace corvane
