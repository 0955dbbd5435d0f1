#pragma once

#include "console/console.h"
#include "roster/program_state.h"
#include "screen/resume_point.h"

namespace corvane {

// The line-input editors. Each asks on the prompt area until an answer passes
// its checks, stores it, blanks the prompt area and says where the main cycle
// goes on.
ResumePoint editRecordNumber(ProgramState& state, Console& console);  // key "1"
ResumePoint editName(PilotRecord& record, Console& console);          // key "2"
ResumePoint editStatus(PilotRecord& record, Console& console);        // key "3"
ResumePoint editScore(PilotRecord& record, Console& console);         // key "5"

}  // namespace corvane
