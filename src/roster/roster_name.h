#pragma once

#include <optional>
#include <span>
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
// Win32 drops the trailing dot of every name it opens, so there "ROSTER."
// opens the file ROSTER, and a name that does end in a dot (one that wine,
// WSL or a network share shows) cannot be opened at all. There the order
// keeps the spelling "ROSTER" alone: step 2, which Win32 already matches
// whatever the case, names the file as it is called, and step 3 is left for
// a folder that counts case (and finds nothing in any other).
inline const std::string rosterName = "ROSTER.";
inline const std::string rosterNameWithoutDot = "ROSTER";

// The spellings that steps 1 and 2 open and step 3 matches, in order.
std::span<const std::string> rosterSpellings(bool hostDropsTrailingDots);

// Step 3: the entry chosen among `entries`, or nothing.
std::optional<std::string> matchRosterName(const std::vector<std::string>& entries,
                                           std::span<const std::string> spellings);

// Where the roster is: a folder searched by the order above (the current
// directory when empty), or a file named outright, whatever its name.
struct RosterPlace {
    std::string folder;
    std::optional<std::string> file;
};

// The name to open for `name` in `place`'s folder, joined as the host joins
// paths (C: and ROSTER make C:ROSTER on Windows); the bare name in the
// current directory, so that names stay as short as the user's own.
std::string pathInFolder(const RosterPlace& place, const std::string& name);

}  // namespace corvane
