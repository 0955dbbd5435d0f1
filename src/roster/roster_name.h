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

// Where the roster is: a folder searched by the order above (the current
// directory when empty), or a file named outright, whatever its name.
struct RosterPlace {
    std::string folder;
    std::optional<std::string> file;
};

// The name to open for `name` in `place`'s folder: the bare name in the
// current directory, so that names stay as short as the user's own.
std::string pathInFolder(const RosterPlace& place, const std::string& name);

}  // namespace corvane
