#pragma once

#include <string>
#include <vector>

#include "options.h"
#include "results.h"

namespace corvane::bench {

// The goals the report holds the figures against; never checked by a test.
inline constexpr double startupRatioTarget = 0.85;  // of hexedit's and of bvi's: the median of the series' ratios
inline constexpr double memoryRatioTarget = 1.1;    // of hexedit's peak resident size
inline constexpr double firstScreenTarget = 1.2;    // bytes / bound, the first screen
inline constexpr double redrawTarget = 1.3;         // bytes / bound, every later step
inline constexpr double cpuPerKeyTargetMs = 0.5;    // the program's own, per key
inline constexpr double pasteTargetMs = 1000;       // a 1 MB paste until keys are answered again

// One target with the figure that decides it.
struct Verdict {
    std::string target;
    std::string figure;
    bool met = false;
};

// The targets that the measures which ran can decide, in the report's order.
std::vector<Verdict> verdicts(const Options& o, const Results& r);

// The worst bytes / bound of one step over the times it was taken; 0 when
// the bound was 0 each time.
double worstRatio(const StepFigures& f);

// The start-up ratio of `program` to `other` in each series: the median of
// its start-ups there over the median of the other's.
std::vector<double> seriesRatios(const Results& r, const std::string& program, const std::string& other);

// The corvane builds measured, in the order measured.
std::vector<std::string> corvaneNames(const Results& r);

}  // namespace corvane::bench
