#pragma once

#include <string>
#include <string_view>

#include "roster/file_system.h"
#include "roster/program_state.h"
#include "roster/roster_name.h"

namespace corvane {

// What a failure number means, in a few words for the line on standard
// error. The number stays the failure's identity; this only explains it.
// For a refused access (75) the refusal names the cause where it is known.
std::string_view failureCause(int failureNumber, Refusal refusal = Refusal::None);

// The line after a failure screen, without the program's name: the file it
// concerns, the cause and the number, e.g. "ROSTER.: disk full (error 61)".
// A roster not found in a folder names the folder instead (the current
// directory, `currentFolder`, when none was given; "." when the host could
// not say which that is), and the roster as the platform spells it,
// `rosterFile` ("ROSTER." or, where names drop their trailing dot,
// "ROSTER"). Control bytes in a path are shown as '?', so a hostile name
// cannot drive the terminal.
std::string failureReport(int failureNumber, const ProgramState& state, std::string_view rosterFile = rosterName,
                          std::string_view currentFolder = {});

}  // namespace corvane
