#pragma once

#include <string>

#include "roster/file_system.h"
#include "roster/pilot_record.h"
#include "roster/roster_name.h"

namespace corvane {

// The one program state: the record shown, its raw bytes and its number,
// and where the roster is. Owned by the main cycle and passed by reference.
struct ProgramState {
    int recordIndex = 0;
    RecordBytes recordBytes;
    PilotRecord record;
    RosterPlace roster;
    // The file that the last open named, found or only tried; empty while
    // none was. A failure report names it.
    std::string rosterPath;
    // Why the roster was refused, when a failure 75 came with a cause.
    Refusal refusal = Refusal::None;
};

}  // namespace corvane
