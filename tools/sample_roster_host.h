#pragma once

// What the sample roster tool needs of its host, one source file per
// platform: the entry point, which hands runSampleRosterTool the command
// line in UTF-8, and the one file call that differs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sample {

// The tool itself: [--force] DIR, as main() takes it.
int runSampleRosterTool(int argc, char** argv);

// The roster's name as the host writes it: Windows drops the trailing dot
// of ROSTER., so there it is ROSTER.
extern const std::string_view rosterFileName;

struct WriteResult {
    enum class Failed : std::uint8_t { Nothing, Create, Write };
    Failed failed = Failed::Nothing;
    bool existed = false;  // Create failed because the file is there
    std::string reason;    // the host's words for what failed
};

// Creates `path` (UTF-8) and writes `bytes` into it. An existing file is
// refused by the create itself, so nothing is lost to a race, unless
// `replace` is set.
WriteResult writeNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace);

}  // namespace corvane::sample
