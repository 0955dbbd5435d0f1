#pragma once

namespace corvane {

// Where the main cycle continues after an action.
enum class ResumePoint {
    Reload,        // read the record from the file, draw it, wait for a command
    Redraw,        // draw the record held in memory, wait for a command
    AwaitCommand,  // wait for the next command key; nothing is drawn
};

}  // namespace corvane
