#pragma once

#include "pilot_record.h"

namespace corvane {

// The one program state: the record shown, its raw bytes and its number.
// Owned by the main cycle and passed by reference.
struct ProgramState {
    int recordIndex = 0;
    RecordBytes recordBytes;
    PilotRecord record;
};

}  // namespace corvane
