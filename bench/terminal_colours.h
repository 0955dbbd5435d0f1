#pragma once

#include <string>

namespace corvane::bench {

// The colours of a terminal type from its terminfo entry (`tput colors`),
// as the program sees them; 0 for a monochrome one. Throws
// std::runtime_error for a type that the system does not know.
int terminalColours(const std::string& term);

}  // namespace corvane::bench
