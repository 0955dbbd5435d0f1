#pragma once

#include <vector>

#include "steps.h"

namespace corvane::bench {

// Everything the measurements gather, for the report.
struct Results {
    Steps steps;
    std::vector<double> corvaneStartMs, hexeditStartMs, corvaneStartCpuMs, hexeditStartCpuMs;
    std::vector<double> corvaneCpuPerKeyMs;  // from rusage: (session - first screen) / keys
    std::vector<double> corvaneIdleUs, hexeditIdleUs, corvaneIdleWakeups, hexeditIdleWakeups;
    std::vector<double> corvaneIdleBytes, hexeditIdleBytes;
    std::vector<double> corvaneRssKb, hexeditRssKb, corvaneSessionCpuMs;
    long floorKb = 0;
    bool identicalFirstScreens = true;
};

}  // namespace corvane::bench
