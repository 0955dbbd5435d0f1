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

double most(const std::vector<double>& values) { return values.empty() ? 0 : quantile(values, 1.0); }

void startup(const Results& r, std::vector<Verdict>& out) {
    const double corvane = median(r.figures.at("corvane").startMs);
    for (const std::string& name : r.programs) {
        if (name == "corvane" || name == floorName || r.figures.at(name).startMs.empty()) continue;
        const double ratio = corvane / median(r.figures.at(name).startMs);
        out.push_back({"start-up to the first complete screen <= " + fixed(startupRatioTarget, 2) + " x " + name +
                           "'s (medians)",
                       fixed(ratio, 2), ratio <= startupRatioTarget});
    }
}

void memory(const Results& r, std::vector<Verdict>& out) {
    if (r.figures.count("hexedit") == 0 || r.figures.at("hexedit").rssKb.empty()) return;
    const double ratio = median(r.figures.at("corvane").rssKb) / median(r.figures.at("hexedit").rssKb);
    out.push_back({"peak memory <= " + fixed(memoryRatioTarget, 1) + " x hexedit's (medians)", fixed(ratio, 2),
                   ratio <= memoryRatioTarget});
}

void output(const Options& o, const Results& r, std::vector<Verdict>& out) {
    const std::string first = "first complete screen";
    for (const std::string& term : o.terms) {
        if (r.steps.count(term) == 0) continue;
        const Steps& steps = r.steps.at(term);
        if (steps.has(first)) {
            const double ratio = worstRatio(steps.at(first));
            out.push_back({"first screen <= " + fixed(firstScreenTarget, 1) + " x the bound, TERM=" + term,
                           fixed(ratio, 2), ratio <= firstScreenTarget});
        }
        double worst = 0;
        std::string where;
        for (const std::string& name : steps.order()) {
            if (name == first) continue;
            const double ratio = worstRatio(steps.at(name));
            if (ratio > worst) worst = ratio, where = name;
        }
        out.push_back({"every redraw step <= " + fixed(redrawTarget, 1) + " x the bound, TERM=" + term,
                       fixed(worst, 2) + " (worst: " + where + ")", worst <= redrawTarget});
    }
}

void writeCalls(const Results& r, std::vector<Verdict>& out) {
    if (r.terminalWrites.empty()) return;
    double first = 0, later = 0;
    for (const auto& [term, screens] : r.terminalWrites) {
        if (screens.empty()) continue;
        first = std::max(first, screens.front());
        for (std::size_t i = 1; i < screens.size(); ++i) later = std::max(later, screens[i]);
    }
    out.push_back({"one write() per settled screen",
                   fixed(first, 0) + " for the first screen, at most " + fixed(later, 0) + " for any later one",
                   first <= 1 && later <= 1});
}

void response(const Options& o, const Results& r, std::vector<Verdict>& out) {
    if (r.steps.count(o.terms.front()) == 0) return;
    const Steps& steps = r.steps.at(o.terms.front());
    double worst = 0;
    std::string where;
    const auto consider = [&worst, &where](const std::string& name, const StepFigures& f) {
        if (!f.byKey || f.cpuUs.empty()) return;
        if (median(f.cpuUs) / 1000 > worst) worst = median(f.cpuUs) / 1000, where = name;
    };
    for (const std::string& name : steps.order()) consider(name, steps.at(name));
    for (const std::string& name : r.repaint.order()) consider(name, r.repaint.at(name));
    const double perKey = median(r.corvaneCpuPerKeyMs);
    out.push_back({"the program's own CPU per key < " + fixed(cpuPerKeyTargetMs, 1) + " ms",
                   fixed(worst, 3) + " ms for the costliest key (median; " + where + "), " + fixed(perKey, 3) +
                       " ms per key over a session (rusage)",
                   worst < cpuPerKeyTargetMs && perKey < cpuPerKeyTargetMs});
}

}  // namespace

double worstRatio(const StepFigures& f) {
    double worst = 0;
    for (std::size_t i = 0; i < f.bytes.size(); ++i)
        if (f.bounds[i] > 0) worst = std::max(worst, f.bytes[i] / f.bounds[i]);
    return worst;
}

std::vector<Verdict> verdicts(const Options& o, const Results& r) {
    std::vector<Verdict> out;
    const bool corvane = r.figures.count("corvane") != 0;
    if (corvane && !r.figures.at("corvane").startMs.empty()) startup(r, out);
    if (corvane && !r.figures.at("corvane").rssKb.empty() && o.wants("memory")) memory(r, out);
    if (o.wants("output")) output(o, r, out);
    writeCalls(r, out);
    if (o.wants("response")) response(o, r, out);
    if (corvane && !r.figures.at("corvane").idleUs.empty()) {
        const ProgramFigures& f = r.figures.at("corvane");
        out.push_back({"idle: 0 CPU and 0 wake-ups",
                       fixed(most(f.idleUs) / 1000, 3) + " ms, " + fixed(most(f.idleWakeups), 0) + " wake-ups at most",
                       most(f.idleUs) == 0 && most(f.idleWakeups) == 0});
    }
    if (!r.pasteMs.empty()) {
        const double ms = median(r.pasteMs);
        out.push_back({"a " + std::to_string(o.pasteKb) + " kB paste into a line question answered again in under " +
                           fixed(pasteTargetMs / 1000, 0) + " s",
                       fixed(ms, 1) + " ms (its CPU " + fixed(median(r.pasteCpuMs), 1) + " ms)", ms < pasteTargetMs});
    }
    return out;
}

}  // namespace corvane::bench
