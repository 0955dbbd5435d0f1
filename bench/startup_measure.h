#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// Start-up to the complete first screen, corvane and the other editors
// taking turns, --runs times each.
void measureStartup(const Options& o, Results& r);

}  // namespace corvane::bench
