#pragma once

// The invented pilots that the sample roster tool writes and the browser
// page offers to try the editor on: one roster, made in one place.

#include <cstdint>
#include <vector>

namespace corvane::sample {

// The whole roster: eight records of invented pilots, laid out
// by the record codec. The bytes that the editor never touches carry a
// pattern of their own, so a save that disturbs them shows.
std::vector<std::uint8_t> sampleRosterBytes();

}  // namespace corvane::sample
