/*
 * Turns the gathered figures into verdicts, each with a target's wording, the figure measured and
 * whether it was met. verdicts calls the helpers in the report's order, and they append to one
 * shared list, skipping programs or terminals without figures. Start-up and memory compare
 * medians, the output targets take the worst step, and idle takes the largest sample. Some
 * measures are gated by Options::wants, the rest by whether their results hold anything.
 */
#include "targets.h"

#include <algorithm>
#include <cstdio>

#include "stats.h"

namespace corvane::bench {

namespace {

std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

// Rank arithmetic for four values: 1.0 * 4 + 0.999999 is cut to 4, the last sorted value. The
// empty check mirrors quantile's own 0.
double most(const std::vector<double>& values) { return values.empty() ? 0 : quantile(values, 1.0); }

// The test is by prefix, so each build whose name begins this way counts as corvane, and startup
// does not compare one build with another.
bool isCorvane(const std::string& name) { return name.starts_with("corvane"); }

void startup(const Results& r, std::vector<Verdict>& out) {
    for (const std::string& program : corvaneNames(r)) {
        if (r.figures.at(program).startSeriesMs.empty()) continue;
        for (const std::string& other : r.programs) {
            // The floor has start-up series too but is no editor to be compared with, so it is
            // left out here.
            if (isCorvane(other) || other == floorName || r.figures.at(other).startSeriesMs.empty()) continue;
            const std::vector<double> ratios = seriesRatios(r, program, other);
            // The median lets one disturbed series pass without deciding the result: ratios of
            // 0.80, 0.84 and 0.95 give 0.84, which meets 0.85.
            const double m = median(ratios);
            out.push_back({"start-up to the first complete screen <= " + fixed(startupRatioTarget, 2) + " x " + other +
                               "'s, " + program + " (median of the series' ratios)",
                           fixed(m, 3) + " (" + std::to_string(ratios.size()) + " series: " +
                               fixed(quantile(ratios, 0), 2) + " to " + fixed(most(ratios), 2) + ")",
                           m <= startupRatioTarget});
        }
    }
}

void memory(const Results& r, std::vector<Verdict>& out) {
    if (r.figures.count("hexedit") == 0 || r.figures.at("hexedit").rssKb.empty()) return;
    for (const std::string& program : corvaneNames(r)) {
        if (r.figures.at(program).rssKb.empty()) continue;
        // Both lists are known to hold values here, so the divisor is not the 0 that median gives
        // for an empty list. Medians of 2200 and 2000 kB give 1.1, which still meets the target.
        const double ratio = median(r.figures.at(program).rssKb) / median(r.figures.at("hexedit").rssKb);
        out.push_back({"peak memory <= " + fixed(memoryRatioTarget, 1) + " x hexedit's, " + program + " (medians)",
                       fixed(ratio, 3), ratio <= memoryRatioTarget});
    }
}

void output(const Results& r, std::vector<Verdict>& out) {
    // This must match the name under which the step was filed, since it both finds the first
    // screen and keeps it out of the redraw figures below.
    const std::string first = "first complete screen";
    for (const std::string& terminal : r.terminals) {
        if (r.steps.count(terminal) == 0) continue;
        const Steps& steps = r.steps.at(terminal);
        if (steps.has(first)) {
            const double ratio = worstRatio(steps.at(first));
            out.push_back({"first screen <= " + fixed(firstScreenTarget, 1) + " x the bound, TERM=" + terminal,
                           fixed(ratio, 3), ratio <= firstScreenTarget});
        }
        double worst = 0;
        std::string where;
        for (const std::string& name : steps.order()) {
            if (name == first) continue;
            const double ratio = worstRatio(steps.at(name));
            // Only a strictly larger ratio replaces the worst, so among equals the step taken
            // earliest is named.
            if (ratio > worst) worst = ratio, where = name;
        }
        out.push_back({"every redraw step <= " + fixed(redrawTarget, 1) + " x the bound, TERM=" + terminal,
                       fixed(worst, 3) + " (worst: " + where + ")", worst <= redrawTarget});
    }
}

void writeCalls(const Results& r, std::vector<Verdict>& out) {
    for (const std::string& terminal : r.terminals) {
        if (r.terminalWrites.count(terminal) == 0) continue;
        const std::vector<double>& screens = r.terminalWrites.at(terminal);
        // Element 0 is the first screen and the later ones start at index 1. Counts of 1, 1 and 2
        // give a first of 1 and a later of 2, which misses the target.
        double first = screens.empty() ? 0 : screens.front();
        double later = 0;
        for (std::size_t i = 1; i < screens.size(); ++i) later = std::max(later, screens[i]);
        out.push_back({"one write() per settled screen, TERM=" + terminal,
                       fixed(first, 0) + " for the first screen, at most " + fixed(later, 0) + " for any later one",
                       first <= 1 && later <= 1});
    }
}

void response(const Results& r, std::vector<Verdict>& out) {
    // Only the first terminal type is judged, the one on which the Ctrl+L repaints were taken as
    // well.
    if (r.terminals.empty() || r.steps.count(r.terminals.front()) == 0) return;
    const Steps& steps = r.steps.at(r.terminals.front());
    double worst = 0;
    std::string where;
    const auto consider = [&worst, &where](const std::string& name, const StepFigures& f) {
        // Steps the program took by itself have no key to charge their CPU time to.
        if (!f.byKey || f.cpuUs.empty()) return;
        // cpuUs is in microseconds and the target in milliseconds: a median of 450 counts as 0.45.
        if (median(f.cpuUs) / 1000 > worst) worst = median(f.cpuUs) / 1000, where = name;
    };
    for (const std::string& name : steps.order()) consider(name, steps.at(name));
    for (const std::string& name : r.repaint.order()) consider(name, r.repaint.at(name));
    const double perKey = median(r.corvaneCpuPerKeyMs);
    // Two separate measurements must both stay below the limit: the costliest single key, and the
    // average over whole sessions.
    out.push_back({"the program's own CPU per key < " + fixed(cpuPerKeyTargetMs, 1) + " ms",
                   fixed(worst, 3) + " ms for the costliest key (median; " + where + "), " + fixed(perKey, 3) +
                       " ms per key over a session (rusage)",
                   worst < cpuPerKeyTargetMs && perKey < cpuPerKeyTargetMs});
}

void idle(const Results& r, std::vector<Verdict>& out) {
    for (const std::string& program : corvaneNames(r)) {
        const ProgramFigures& f = r.figures.at(program);
        if (f.idleUs.empty()) continue;
        // The largest samples are compared with exactly 0, so one wake-up in one idle period is
        // enough to miss the target.
        out.push_back({"idle: 0 CPU and 0 wake-ups, " + program,
                       fixed(most(f.idleUs) / 1000, 3) + " ms, " + fixed(most(f.idleWakeups), 0) + " wake-ups at most",
                       most(f.idleUs) == 0 && most(f.idleWakeups) == 0});
    }
}

}  // namespace

double worstRatio(const StepFigures& f) {
    double worst = 0;
    // bytes and bounds are paired by index, which holds because step and firstScreen push to both.
    // Samples with a bound of 0 are skipped to avoid dividing by it. 120 bytes over 100 and 90
    // over 60 give 1.5.
    for (std::size_t i = 0; i < f.bytes.size(); ++i)
        if (f.bounds[i] > 0) worst = std::max(worst, f.bytes[i] / f.bounds[i]);
    return worst;
}

std::vector<double> seriesRatios(const Results& r, const std::string& program, const std::string& other) {
    const auto& mine = r.figures.at(program).startSeriesMs;
    const auto& theirs = r.figures.at(other).startSeriesMs;
    std::vector<double> ratios;
    // Series are paired by position up to the shorter list, and a pair with an empty side is
    // dropped. Medians of 8 ms and 10 ms in the same series give 0.8.
    for (std::size_t s = 0; s < mine.size() && s < theirs.size(); ++s)
        if (!mine[s].empty() && !theirs[s].empty()) ratios.push_back(median(mine[s]) / median(theirs[s]));
    return ratios;
}

std::vector<std::string> corvaneNames(const Results& r) {
    std::vector<std::string> out;
    for (const std::string& name : r.programs)
        if (isCorvane(name)) out.push_back(name);
    return out;
}

std::vector<Verdict> verdicts(const Options& o, const Results& r) {
    std::vector<Verdict> out;
    startup(r, out);
    if (o.wants("memory")) memory(r, out);
    if (o.wants("output")) output(r, out);
    // Called without a wants check: without strace results for a terminal it adds nothing, and
    // idle likewise skips programs without idle samples.
    writeCalls(r, out);
    if (o.wants("response")) response(r, out);
    idle(r, out);
    if (!r.pasteMs.empty()) {
        const double ms = median(r.pasteMs);
        out.push_back({"a " + std::to_string(o.pasteKb) + " kB paste into a line question answered again in under " +
                           fixed(pasteTargetMs / 1000, 0) + " s",
                       fixed(ms, 1) + " ms (its CPU " + fixed(median(r.pasteCpuMs), 1) + " ms)", ms < pasteTargetMs});
    }
    return out;
}

}  // namespace corvane::bench
