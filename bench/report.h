#pragma once

#include <string>

#include "options.h"
#include "results.h"

namespace corvane::bench {

// The figures as Markdown on stdout, a section for each measure that ran;
// scripts/bench puts them with report_notes.md into docs/performance.md.
void report(const Options& o, const Results& r);

// The load average now (/proc/loadavg), for the report's note on the machine.
std::string loadAverage();

}  // namespace corvane::bench
