#pragma once

#include "console/console.h"
#include "roster/pilot_record.h"
#include "screen/resume_point.h"

namespace corvane {

// The single-key editors. Each works on the prompt area, changes the record
// as keys arrive, blanks the prompt area and returns Redraw.
ResumePoint editRank(PilotRecord& record, Console& console);              // key "4"
ResumePoint editDiedAndEjections(PilotRecord& record, Console& console);  // key "6"
ResumePoint editMedals(PilotRecord& record, Console& console);            // key "7"
ResumePoint editCampaigns(PilotRecord& record, Console& console);         // key "8"

// Key-by-key entry of a count 0-99 on row 22 at `column`; Enter returns it.
int readCount(Console& console, int column);

}  // namespace corvane
