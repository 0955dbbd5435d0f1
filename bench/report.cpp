#include "report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "stats.h"
#include "timing.h"

namespace corvane::bench {

namespace {

// The steps of the response table, in its order.
const char* const responseSteps[] = {"score question: \"5\"", "Enter: question cleared, record redrawn",
                                     "a digit of the score, echoed"};

std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string met(bool ok) { return ok ? "met" : "**not met**"; }

std::string machine() {
    std::string cpu = "unknown CPU";
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0) {
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    }
    utsname u{};
    uname(&u);
    return cpu + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs, Linux " + u.release;
}

void introduction() {
    std::printf("# Performance\n\n");
    std::printf("Measured by `scripts/bench` (the driver is `bench/`, built as `corvane_bench`): the real\n"
                "binary `build/corvane` in a pseudo-terminal of 25 x 80 (TERM=xterm-256color, C.UTF-8),\n"
                "its output fed to an emulated terminal (libvterm) to know when a screen is complete,\n"
                "on the sample roster of `build/make_sample_roster` (752 bytes); Debian's `hexedit` and\n"
                "`bvi` on the same file in the same set-up for comparison. A screen counts as complete at the\n"
                "last byte before %d ms without output once it shows what it should. Medians over\n"
                "repeated runs; the targets are goals for this report, never checked by a test.\n\n",
                static_cast<int>(screenQuiet.count()));
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    std::printf("Last run: %s on %s.\n\n", date, machine().c_str());
}

void outputCost(const Results& r) {
    std::printf("## Output cost\n\n");
    std::printf("Bytes the program writes to the terminal, beside a lower bound computed from the two\n"
                "screens: every changed cell once, one cursor move per run of changed cells, one\n"
                "colour change wherever the colour changes, erasing where that is shorter, and the\n"
                "final cursor move and visibility switch (`bench/output_bound.h` gives the exact\n"
                "rules). Target: at most 1.3 x the bound for every redraw. The program's `write()`\n"
                "calls for the step come from its `/proc/PID/io`.\n\n");
    std::printf("| step | times taken | bytes written (median) | lower bound (median) | ratio | target <= 1.3 | "
                "write() calls (median) |\n");
    std::printf("|---|---:|---:|---:|---:|---|---:|\n");
    for (const std::string& name : r.steps.order()) {
        const StepFigures& f = r.steps.at(name);
        const double bytes = median(f.bytes);
        const double bound = median(f.bounds);
        const double ratio = bound > 0 ? bytes / bound : 0;
        // The worst single time the step was taken decides the target.
        double worst = 0;
        for (std::size_t i = 0; i < f.bytes.size(); ++i)
            if (f.bounds[i] > 0) worst = std::max(worst, f.bytes[i] / f.bounds[i]);
        std::printf("| %s | %zu | %.0f | %.0f | %s (worst %s) | %s | %.0f |\n", name.c_str(), f.bytes.size(), bytes,
                    bound, fixed(ratio, 2).c_str(), fixed(worst, 2).c_str(), met(worst <= 1.3).c_str(),
                    median(f.writes));
    }
    std::printf("\nThe first screen includes the terminal set-up that the curses library sends\n"
                "(alternate screen, keypad mode, colours); the bound counts only the cells.\n\n");
}

// The programs that have figures of one kind, corvane first.
std::vector<std::string> measured(const Results& r, std::vector<double> ProgramFigures::*figure) {
    std::vector<std::string> out;
    for (const std::string& name : r.programs)
        if (!(r.figures.at(name).*figure).empty()) out.push_back(name);
    return out;
}

void startup(const Options& o, const Results& r) {
    std::printf("## Start-up\n\n");
    std::printf("From the start of the process to its complete first screen (corvane: the frame and\n"
                "record 0 with the command line on row 21; hexedit and bvi: the first line of the dump\n"
                "and the file named on the bottom row, settled), %d runs each, the programs taking\n"
                "turns. Target: ratio <= 1.0.\n\n", o.runs);
    std::printf("| program | median (ms) | 90th percentile (ms) | its CPU time until then, median (ms) |\n"
                "|---|---:|---:|---:|\n");
    for (const std::string& name : measured(r, &ProgramFigures::startMs)) {
        const ProgramFigures& f = r.figures.at(name);
        std::printf("| %s | %s | %s | %s |\n", name.c_str(), fixed(median(f.startMs), 2).c_str(),
                    fixed(quantile(f.startMs, 0.9), 2).c_str(), fixed(median(f.startCpuMs), 2).c_str());
    }
    const double corvane = median(r.figures.at("corvane").startMs);
    for (const std::string& name : measured(r, &ProgramFigures::startMs)) {
        if (name == "corvane") continue;
        const double ratio = corvane / median(r.figures.at(name).startMs);
        std::printf("\nRatio corvane / %s: **%s** (target <= 1.0: %s).\n", name.c_str(), fixed(ratio, 2).c_str(),
                    met(ratio <= 1.0).c_str());
    }
    if (!r.identicalFirstScreens) std::printf("\nNote: the first screens of the runs differed.\n");
    std::printf("\n");
}

void response(const Options& o, const Results& r) {
    std::printf("## Response\n\n");
    std::printf("From the key written to the pty to the settled screen, and the program's own CPU time\n"
                "for the key (its CPU-time clock, user + system, read before the key and after the\n"
                "screen settled); %d sessions of %d score edits. Target: under 1 ms of the program's\n"
                "own time at the median.\n\n", o.sessions, o.edits);
    std::printf("| key | times | latency median (ms) | latency 90th pct (ms) | program CPU median (ms) | "
                "CPU 90th pct (ms) | target < 1 ms |\n|---|---:|---:|---:|---:|---:|---|\n");
    for (const char* name : responseSteps) {
        const StepFigures& f = r.steps.at(name);
        const double cpu = median(f.cpuUs) / 1000;
        std::printf("| %s | %zu | %s | %s | %s | %s | %s |\n", name, f.latencyMs.size(),
                    fixed(median(f.latencyMs), 3).c_str(), fixed(quantile(f.latencyMs, 0.9), 3).c_str(),
                    fixed(cpu, 3).c_str(), fixed(quantile(f.cpuUs, 0.9) / 1000, 3).c_str(), met(cpu < 1).c_str());
    }
    if (!r.corvaneSessionCpuMs.empty())
        std::printf("\nFrom rusage (wait4) instead: a whole editing session (start, %d edits, save, exit) took\n"
                    "median %s ms of CPU; less the CPU time up to the first screen, that is %s ms per key\n"
                    "(%d keys, the exit included).\n",
                    o.edits, fixed(median(r.corvaneSessionCpuMs), 2).c_str(),
                    fixed(median(r.corvaneCpuPerKeyMs), 3).c_str(), o.edits * 7 + 3);
    std::printf("\n");
}

void idle(const Options& o, const Results& r) {
    std::printf("## Idle\n\n");
    std::printf("CPU time used while the program waits %d s for a key after its first screen\n"
                "(its CPU-time clock), the times it woke up (voluntary context switches) and the\n"
                "bytes it wrote meanwhile; %d runs each. Target: under 1 ms.\n\n", o.idleSeconds, o.idleRuns);
    std::printf("| program | CPU median (ms) | CPU max (ms) | wake-ups (median) | bytes written |\n|---|---:|---:|---:|---:|\n");
    for (const std::string& name : measured(r, &ProgramFigures::idleUs)) {
        const ProgramFigures& f = r.figures.at(name);
        std::printf("| %s | %s | %s | %.0f | %.0f |\n", name.c_str(), fixed(median(f.idleUs) / 1000, 3).c_str(),
                    fixed(quantile(f.idleUs, 1.0) / 1000, 3).c_str(), median(f.idleWakeups), median(f.idleBytes));
    }
    std::printf("\nTarget under 1 ms: %s.\n\n", met(median(r.figures.at("corvane").idleUs) < 1000).c_str());
}

void memory(const Options& o, const Results& r) {
    std::printf("## Memory\n\n");
    std::printf("Peak resident size of a whole session (ru_maxrss from wait4): corvane for the editing\n"
                "session above, hexedit and bvi for a session that walks about the same file; %d each.\n"
                "All are started from a small launcher process, so the figure is the program's\n"
                "own (Linux counts a child's size before its exec; the launcher's was %ld kB).\n\n",
                o.sessions, r.floorKb);
    std::printf("| program | peak RSS median (kB) | max (kB) |\n|---|---:|---:|\n");
    for (const std::string& name : measured(r, &ProgramFigures::rssKb)) {
        const ProgramFigures& f = r.figures.at(name);
        std::printf("| %s | %.0f | %.0f |\n", name.c_str(), median(f.rssKb), quantile(f.rssKb, 1.0));
    }
    std::printf("\n");
}

void reproducing(const Options& o) {
    std::printf("## Reproducing\n\n");
    std::printf("| figures | command |\n|---|---|\n");
    std::printf("| all of them, rewriting this file | `scripts/bench` |\n");
    std::printf("| print them only | `scripts/bench --print` |\n");
    std::printf("| output cost and response | `scripts/bench --only output,response` |\n");
    std::printf("| start-up | `scripts/bench --only startup` |\n");
    std::printf("| idle | `scripts/bench --only idle` |\n");
    std::printf("| memory | `scripts/bench --only memory` |\n");
    std::printf("\nThis run: `corvane_bench --runs %d --sessions %d --edits %d --idle-seconds %d --idle-runs %d`.\n",
                o.runs, o.sessions, o.edits, o.idleSeconds, o.idleRuns);
}

}  // namespace

void report(const Options& o, const Results& r) {
    introduction();
    if (o.wants("output") && !r.steps.order().empty()) outputCost(r);
    const auto has = [&r](std::vector<double> ProgramFigures::*figure) {
        return r.figures.count("corvane") != 0 && !(r.figures.at("corvane").*figure).empty();
    };
    if (o.wants("startup") && has(&ProgramFigures::startMs)) startup(o, r);
    if (o.wants("response") && r.steps.has(responseSteps[0])) response(o, r);
    if (has(&ProgramFigures::idleUs)) idle(o, r);
    if (o.wants("memory") && has(&ProgramFigures::rssKb)) memory(o, r);
    reproducing(o);
}

}  // namespace corvane::bench
