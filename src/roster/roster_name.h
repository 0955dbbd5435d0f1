#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The roster is "ROSTER." (ROSTER with an empty extension). On a host where
// case and a trailing dot count, the file is looked for in this order:
//   1. the exact name "ROSTER.",
//   2. the exact name "ROSTER",
//   3. an entry of the current directory that equals either of them when
//      letter case is ignored ("roster.", "Roster"); of several such entries
//      the first in byte order of the names wins, so the choice never
//      depends on the order in which the directory lists them.
inline const std::string rosterName = "ROSTER.";
inline const std::string rosterNameWithoutDot = "ROSTER";

// Step 3: the entry chosen among `entries`, or nothing.
std::optional<std::string> matchRosterName(const std::vector<std::string>& entries);

}  // namespace corvane
