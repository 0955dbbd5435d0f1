#pragma once

#include "options.h"
#include "results.h"

namespace corvane::bench {

// Start-up to the complete first screen: --series series in which every
// corvane build, the other editors and the floor take turns, --runs times
// each.
void measureStartup(const Options& o, Results& r);

}  // namespace corvane::bench
