#pragma once

#include "roster/file_system.h"
#include "roster/program_state.h"

namespace corvane {

// Moving one record between the roster file and the program state. The
// file, found at state.roster, is open only while one of these runs; every
// failure is thrown as a Failure with its number and never returned;
// state.rosterPath then names the file it concerns, and state.refusal why
// it was refused, when it was.

// Reads record state.recordIndex (up to 94 bytes at 94 x index) into
// state.recordBytes and decodes it into state.record, dropping unsaved edits.
// The file is closed before decoding; fewer than 79 bytes read is failure 5
// and the file is left as it was. A load needs write access too: a roster
// that cannot be written is failure 75 here already.
void loadRecord(ProgramState& state, FileSystem& files);

// Patches state.record into state.recordBytes and writes exactly those bytes
// back at 94 x index, flushed to the device before the file is closed. A
// regular file cut short since the load so that the record no longer lies
// wholly inside it is failure 5 with nothing written: the file never grows. It
// only writes: a failure is thrown before the caller can show anything, so
// whoever confirms the save after it returns never confirms a failed one.
void saveRecord(ProgramState& state, FileSystem& files);

}  // namespace corvane
