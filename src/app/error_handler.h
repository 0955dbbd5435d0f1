#pragma once

#include "console/console.h"

namespace corvane {

// Shows the failure screen for `failureNumber` in the colour pair in force
// and ends the program with exit status 1; it never returns.
[[noreturn]] void errorHandler(Console& console, int failureNumber);

}  // namespace corvane
