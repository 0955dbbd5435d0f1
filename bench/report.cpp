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

#include "corvane_runs.h"
#include "editing_measure.h"
#include "stats.h"
#include "targets.h"
#include "timing.h"

namespace corvane::bench {

namespace {

// The steps of the response table, in its order.

// 1234567 as "1,234,567".
std::string thousands(double v) {
    // Adding 0.5 before the cut rounds to the nearest whole number, which holds for counts of zero
    // or more. Commas go in from the right, so the places still to come do not shift: 1234567
    // becomes "1234,567" and then "1,234,567". Stopping at 0 keeps "123" from getting a leading
    // comma.
    std::string digits = std::to_string(static_cast<long long>(v + 0.5));
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// Callers take c_str() of the result inside a printf call, where the temporary string lives until
// the statement ends. Such a pointer must not be kept for a later statement.
std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

std::string met(bool ok) { return ok ? "met" : "**not met**"; }

// Names the processor by the first "model name" line, since the file repeats it for every CPU.
// Where the file or the line is missing, "unknown CPU" stands. The CPU count is of those online
// now, not of those installed.
std::string machine() {
    std::string cpu = "unknown CPU";
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("model name", 0) == 0) {
            // The 2 skips the colon and the blank after it, so "model name : X" gives "X".
            cpu = line.substr(line.find(':') + 2);
            break;
        }
    }
    utsname u{};
    uname(&u);
    return cpu + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " CPUs, Linux " + u.release;
}

void introduction(const Options& o, const Results& r) {
    std::printf("# Performance\n\n");
    std::printf("Measured by `scripts/bench` (the driver is `bench/`, built as `corvane_bench`): the real\n"
                "binary `build/corvane` in a pseudo-terminal of 25 x 80 (TERM=%s unless a table\n"
                "names another, C.UTF-8), its output fed to an emulated terminal (libvterm) to know when a\n"
                "screen is complete, on the sample roster of `build/make_sample_roster` (752 bytes);\n"
                "Debian's `hexedit` and `bvi` on the same file in the same set-up for comparison, the\n"
                "programs taking turns in one run. A screen counts as complete when the last byte before\n"
                "%d ms without output was read (before the emulator takes it in), once it shows what it\n"
                "should. Medians over repeated runs; the\n"
                "targets are goals for this report, never checked by a test.\n\n",
                o.terms.front().c_str(), static_cast<int>(screenQuiet.count()));
    std::printf("The corvane runs: `corvane` is the default build, which links the C and C++ runtimes\n"
                "and libtinfo statically");
    for (const std::string& name : corvaneNames(r)) {
        if (name == packageRunName)
            std::printf("; `%s` is the `package` preset's build as the package holds it, installed\n"
                        "stripped: libc and libtinfo shared, libstdc++ and libgcc linked in", name.c_str());
        else if (name.find("built-in") != std::string::npos)
            std::printf("; `%s` is the default build on a terminal type that only its built-in\n"
                        "description covers (%s)", name.c_str(), r.builtInSetUp.c_str());
    }
    std::printf(". Both builds are hardened as Debian builds its packages.\n\n");
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    std::printf("Last run: %s on %s; load average when it began %s (the machine is shared with other\n"
                "work, which moves the times but not the instruction counts).\n\n",
                date, machine().c_str(), r.loadAtStart.c_str());
}

}  // namespace

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    // Only the first three fields of the file are read, the averages over 1, 5 and 15 minutes. If
    // it cannot be read, `one` stays empty and the result is "unknown".
    return one.empty() ? "unknown" : one + ", " + five + ", " + fifteen;
}

namespace {

void targets(const Options& o, const Results& r) {
    // The verdicts are worked out before anything is printed, so a run without any leaves out the
    // heading too and not just the rows.
    const std::vector<Verdict> all = verdicts(o, r);
    if (all.empty()) return;
    std::printf("## Targets\n\n| target | this run | |\n|---|---|---|\n");
    for (const Verdict& v : all) std::printf("| %s | %s | %s |\n", v.target.c_str(), v.figure.c_str(), met(v.met).c_str());
    std::printf("\n");
}

std::string abilities(const BoundTerminal& t) {
    return std::to_string(t.colours) + " colours, " + (t.bce ? "bce" : "no bce") + ", " + (t.ech ? "ech" : "no ech");
}

void outputCost(const Results& r) {
    std::printf("## Output cost\n\n");
    std::printf("Bytes the program writes to the terminal, beside a lower bound computed from the two\n"
                "screens: every changed cell once, one cursor move per run of changed cells, one\n"
                "colour change wherever the colour changes, at the terminal's colour depth (on eight\n"
                "colours a bright foreground is bold), erasing where that is shorter, and the final\n"
                "cursor move and visibility switch (`bench/output_bound.h` gives the exact rules).\n"
                "Moves count in every direction (up, down, left by backspaces, CUB or CR, right), so no\n"
                "way of moving the program has can beat the bound; erasing counts only as the\n"
                "terminal can do it (without bce an erase gives the default background, so black\n"
                "blanks are written; without ech there is no erasing in place).\n"
                "The first screen is counted from the program's start against a blank screen, so its\n"
                "bytes include the terminal set-up (alternate screen, keypad mode, cursor hidden) that\n"
                "the bound does not count. Targets: the first screen at most %s x the bound, every\n"
                "later step at most %s x, the worst time a step was taken deciding.\n\n",
                fixed(firstScreenTarget, 1).c_str(), fixed(redrawTarget, 1).c_str());
    // Terminals keep the order of r.terminals, and those without steps are passed over. One that
    // has steps must also have an entry in r.bounds, or at() throws in the middle of the report.
    for (const std::string& terminal : r.terminals) {
        if (r.steps.count(terminal) == 0) continue;
        const Steps& steps = r.steps.at(terminal);
        std::printf("TERM=%s (the bound: %s):\n\n", terminal.c_str(), abilities(r.bounds.at(terminal)).c_str());
        std::printf("| step | times taken | bytes written (median) | lower bound (median) | ratio (worst) | target |\n"
                    "|---|---:|---:|---:|---:|---|\n");
        for (const std::string& name : steps.order()) {
            const StepFigures& f = steps.at(name);
            const double bytes = median(f.bytes);
            const double bound = median(f.bounds);
            // The worst ratio decides the verdict, while the ratio printed before it is that of
            // the two medians. With medians of 1200 and 1000 bytes and a worst ratio of 1.60, the
            // row shows "1.20 (1.60)" and fails a target of 1.5.
            const double worst = worstRatio(f);
            // The first step in the order is taken to be the first screen, which has a target of
            // its own, so the order of the steps matters here.
            const double target = name == steps.order().front() ? firstScreenTarget : redrawTarget;
            // A median bound of 0 prints a ratio of 0 instead of dividing by zero.
            std::printf("| %s | %zu | %.0f | %.0f | %s (%s) | <= %s %s |\n", name.c_str(), f.bytes.size(), bytes,
                        bound, fixed(bound > 0 ? bytes / bound : 0, 2).c_str(), fixed(worst, 2).c_str(),
                        fixed(target, 1).c_str(), met(worst <= target).c_str());
        }
        std::printf("\n");
    }
}

void writeCalls(const Results& r) {
    std::printf("## write() calls\n\n");
    std::printf("The program's `write()` calls to the terminal for each settled screen: one session of\n"
                "the edits above (one score edit, the save, the exit) per terminal type under\n"
                "`strace -y`, its log cut at every call that can block (a poll with a time-out, a\n"
                "select, a sleep; a poll with none only looks for keys already typed), so a screen is\n"
                "what the program writes before it waits again; the last one is the picture left at\n"
                "exit. Writes to the roster file do not count. Target: one per settled screen.\n\n");
    std::printf("| TERM | screens | first screen | most in a later screen | screens with more than one |\n"
                "|---|---:|---:|---:|---:|\n");
    for (const std::string& term : r.terminals) {
        if (r.terminalWrites.count(term) == 0) continue;
        const std::vector<double>& screens = r.terminalWrites.at(term);
        // The first screen has a column of its own and stays out of `later`, but it does count in
        // `many`. Screens with 2, 1 and 3 writes give first 2, later 3 and many 2. With a single
        // screen `later` stays 0.
        double later = 0;
        int many = 0;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (i > 0) later = std::max(later, screens[i]);
            many += screens[i] > 1 ? 1 : 0;
        }
        std::printf("| %s | %zu | %.0f | %.0f | %d |\n", term.c_str(), screens.size(),
                    screens.empty() ? 0.0 : screens.front(), later, many);
    }
    std::printf("\n");
}

// The programs that have figures of one kind, corvane first.
std::vector<std::string> measured(const Results& r, std::vector<double> ProgramFigures::*figure) {
    // The order is simply that of r.programs, so corvane leads only if it is listed first there.
    // The member pointer picks the kind of figure. A program listed without an entry in r.figures
    // makes at() throw.
    std::vector<std::string> out;
    for (const std::string& name : r.programs)
        if (!(r.figures.at(name).*figure).empty()) out.push_back(name);
    return out;
}

void startup(const Options& o, const Results& r) {
    std::printf("## Start-up\n\n");
    std::printf("From the start of the process to its complete first screen (corvane: the frame and\n"
                "record 0 with the command line on row 21; hexedit and bvi: the first line of the dump\n"
                "and the file named on the bottom row, settled): %d series of %d start-ups of each\n"
                "program, the programs taking turns within a series. A ratio is taken in each series\n"
                "(the medians of the two programs there), and the target holds where the median of\n"
                "those ratios is at most %s of hexedit's and of bvi's. The floor is\n"
                "`corvane_bench_floor`, which writes corvane's first screen (its bytes from the first\n"
                "run) in one `write()` and does nothing else: what any program that shows this screen\n"
                "pays here for the exec, the C library's start and the pseudo-terminal. Page faults are the\n"
                "minor faults until the screen, the launcher's fork before the exec included.\n\n",
                o.series, o.runs, fixed(startupRatioTarget, 2).c_str());
    std::printf("All start-ups of the run together:\n\n");
    std::printf("| program | median (ms) | 90th percentile (ms) | its CPU time until then, median (ms) | "
                "page faults (median) | corvane / this |\n|---|---:|---:|---:|---:|---:|\n");
    // This ratio divides the medians of all start-ups together, unlike the series table below,
    // which compares within each series. At 2.0 ms for corvane and 4.0 ms for another program, it
    // is 0.50. Only the plain `corvane` row is left blank; its other builds are compared with it.
    const double corvane = median(r.figures.at("corvane").startMs);
    for (const std::string& name : measured(r, &ProgramFigures::startMs)) {
        const ProgramFigures& f = r.figures.at(name);
        std::printf("| %s | %s | %s | %s | %.0f | %s |\n", name.c_str(), fixed(median(f.startMs), 2).c_str(),
                    fixed(quantile(f.startMs, 0.9), 2).c_str(), fixed(median(f.startCpuMs), 2).c_str(),
                    median(f.startFaults), name == "corvane" ? "" : fixed(corvane / median(f.startMs), 2).c_str());
    }
    // The programs to compare against: every corvane run is left out by its prefix, and so is the
    // floor, which is a baseline and not a competitor. If none remains, the series table is
    // skipped.
    std::vector<std::string> others;
    for (const std::string& name : measured(r, &ProgramFigures::startMs))
        if (!name.starts_with("corvane") && name != floorName) others.push_back(name);
    if (!others.empty()) {
        std::printf("\nThe ratios series by series (corvane's median over the other's in the same series),\n"
                    "and their median:\n\n| corvane run | against | ");
        for (int s = 1; s <= o.series; ++s) std::printf("%d | ", s);
        std::printf("median |\n|---|---|");
        // Starts at 0, one earlier than the loop for the headings, to make room for the median
        // column: 3 series need 4 number columns. The rows take their cells from seriesRatios, so
        // it must give one ratio per series for the table to line up.
        for (int s = 0; s <= o.series; ++s) std::printf("---:|");
        std::printf("\n");
        for (const std::string& program : corvaneNames(r)) {
            // A corvane run without figures by series gets no row, even if it has start-up times
            // in the table above.
            if (r.figures.at(program).startSeriesMs.empty()) continue;
            for (const std::string& other : others) {
                const std::vector<double> ratios = seriesRatios(r, program, other);
                std::printf("| %s | %s | ", program.c_str(), other.c_str());
                for (const double ratio : ratios) std::printf("%s | ", fixed(ratio, 2).c_str());
                std::printf("%s |\n", fixed(median(ratios), 2).c_str());
            }
        }
    }
    // The floor is optional. Its medians are subtracted from each program's medians, so 3.20 ms
    // against a floor of 1.10 ms leaves 2.10 ms. This is a difference of medians, not a median of
    // paired differences, and noise can make a small one negative.
    if (r.figures.count(floorName) != 0) {
        const ProgramFigures& floor = r.figures.at(floorName);
        std::printf("\nAbove the floor (median less the floor's median), the time and CPU time of each\n"
                    "program's own start-up work:\n\n| program | time (ms) | CPU time (ms) |\n|---|---:|---:|\n");
        for (const std::string& name : measured(r, &ProgramFigures::startMs)) {
            if (name == floorName) continue;
            const ProgramFigures& f = r.figures.at(name);
            std::printf("| %s | %s | %s |\n", name.c_str(), fixed(median(f.startMs) - median(floor.startMs), 2).c_str(),
                        fixed(median(f.startCpuMs) - median(floor.startCpuMs), 2).c_str());
        }
    }
    if (!r.identicalFirstScreens) std::printf("\nNote: the first screens of the runs differed.\n");
    std::printf("\n");
}

void instructions(const Results& r) {
    std::printf("## Instructions until the first screen\n\n");
    std::printf("User-space instructions from the exec to the complete first screen, counted by\n"
                "callgrind (valgrind), one run each: unlike times they are the same for the same binary\n"
                "and input whatever else the machine does. The kernel's part of the start-up (the exec,\n"
                "page faults, the files opened) is not in them: it is the CPU time above that is not\n"
                "spent here. corvane's count also holds the set-up it does right after its first write\n"
                "(by part below), which is over long before the screen counts as settled.\n\n");
    std::printf("| program | instructions | by object |\n|---|---:|---|\n");
    std::vector<std::string> names;
    for (const std::string& name : r.programs)
        if (r.instructions.count(name) != 0) names.push_back(name);
    for (const std::string& name : names) {
        const InstructionFigures& f = r.instructions.at(name);
        std::string objects;
        for (const auto& [object, count] : f.byObject)
            if (count >= 1000) objects += (objects.empty() ? "" : ", ") + object + " " + thousands(count);
        std::printf("| %s | %s | %s |\n", name.c_str(), thousands(f.total).c_str(), objects.c_str());
    }
    if (r.instructions.count("corvane") != 0 && !r.instructions.at("corvane").parts.empty()) {
        const InstructionFigures& f = r.instructions.at("corvane");
        std::printf("\ncorvane's start-up by part (inclusive counts: a part's callees are in it):\n\n"
                    "| part | instructions | share |\n|---|---:|---:|\n");
        for (const auto& [what, count] : f.parts)
            std::printf("| %s | %s | %s%% |\n", what.c_str(), thousands(count).c_str(),
                        fixed(100 * count / f.total, 1).c_str());
    }
    std::printf("\n");
}

void response(const Options& o, const Results& r) {
    // Only the first terminal type is reported here. report has checked that it exists and has
    // steps; without that, front() or at() would fail.
    const Steps& steps = r.steps.at(r.terminals.front());
    std::printf("## Response\n\n");
    std::printf("From the key written to the pty to the settled screen, and the program's own CPU time\n"
                "for the key (its CPU-time clock, user + system, read before the key and after the\n"
                "screen settled); %d sessions of %d score edits. Target: under %s ms of the program's\n"
                "own time per key.\n\n", o.sessions, o.edits, fixed(cpuPerKeyTargetMs, 1).c_str());
    std::printf("| key | times | latency median (ms) | latency 90th pct (ms) | program CPU median (ms) | "
                "CPU 90th pct (ms) |\n|---|---:|---:|---:|---:|---:|\n");
    // The rows point at figures inside r, which outlives them, so the samples are not copied.
    // Collecting them first lets the repaint, which is kept apart from the other steps, go through
    // the same printing as the last row.
    std::vector<std::pair<std::string, const StepFigures*>> rows;
    for (const std::string& name : steps.order()) rows.emplace_back(name, &steps.at(name));
    if (r.repaint.has(repaintStep)) rows.emplace_back(repaintStep, &r.repaint.at(repaintStep));
    for (const auto& [name, figures] : rows) {
        const StepFigures& f = *figures;
        if (f.cpuUs.empty()) continue;  // the first screen: start-up has its own section
        // CPU samples are in microseconds and the columns in milliseconds, hence the division: 850
        // becomes 0.850. Three decimals keep single microseconds visible.
        std::printf("| %s | %zu | %s | %s | %s | %s |\n", name.c_str(), f.latencyMs.size(),
                    fixed(median(f.latencyMs), 3).c_str(), fixed(quantile(f.latencyMs, 0.9), 3).c_str(),
                    fixed(median(f.cpuUs) / 1000, 3).c_str(), fixed(quantile(f.cpuUs, 0.9) / 1000, 3).c_str());
    }
    // A second way to the CPU time per key, from whole sessions, to set beside the clock readings
    // in the table. The key count adds 1 for the exit. Without session figures the paragraph is
    // left out.
    if (!r.corvaneSessionCpuMs.empty())
        std::printf("\nFrom rusage (wait4) instead: a whole editing session (start, %d edits, save, Ctrl+L, exit) took\n"
                    "median %s ms of CPU; less the CPU time up to the first screen, that is %s ms per key\n"
                    "(%d keys, the exit included).\n",
                    o.edits, fixed(median(r.corvaneSessionCpuMs), 2).c_str(),
                    fixed(median(r.corvaneCpuPerKeyMs), 3).c_str(), keysOfEdits(o.edits) + 1);
    std::printf("\n");
}

void paste(const Options& o, const Results& r) {
    std::printf("## Paste\n\n");
    std::printf("%d kB of text without a line end written to the pty at once while the name question\n"
                "(\"2\") waits, then a Backspace: from the first byte until the screen has settled with\n"
                "the question's end state (the first 255 characters echoed, the rest ignored, the last\n"
                "one erased by the Backspace), so until the program answers keys again; %d runs.\n"
                "Target: well under a second (the table of targets holds it to under one).\n\n", o.pasteKb, o.pasteRuns);
    std::printf("| | median | max |\n|---|---:|---:|\n");
    // A quantile of 1.0 is the largest sample, which is how the maximum is found here and in the
    // sections below.
    std::printf("| until keys are answered again (ms) | %s | %s |\n", fixed(median(r.pasteMs), 1).c_str(),
                fixed(quantile(r.pasteMs, 1.0), 1).c_str());
    std::printf("| the program's CPU time meanwhile (ms) | %s | %s |\n", fixed(median(r.pasteCpuMs), 1).c_str(),
                fixed(quantile(r.pasteCpuMs, 1.0), 1).c_str());
    // Milliseconds times 1e6 are nanoseconds, and a kB is 1024 bytes here: 2 ms for 64 kB is
    // 2,000,000 / 65,536, or 30.5 ns per byte. It is taken from the median, so the last column
    // stays empty.
    std::printf("| its CPU time per byte (ns) | %s | |\n\n",
                fixed(median(r.pasteCpuMs) * 1e6 / (o.pasteKb * 1024.0), 1).c_str());
}

void idle(const Options& o, const Results& r) {
    std::printf("## Idle\n\n");
    std::printf("CPU time used while the program waits %d s for a key after its first screen\n"
                "(its CPU-time clock), the times it woke up (voluntary context switches) and the\n"
                "bytes it wrote meanwhile; %d runs each. Target: 0 CPU and 0 wake-ups.\n\n",
                o.idleSeconds, o.idleRuns);
    std::printf("| program | CPU median (ms) | CPU max (ms) | wake-ups (most) | bytes written |\n|---|---:|---:|---:|---:|\n");
    for (const std::string& name : measured(r, &ProgramFigures::idleUs)) {
        const ProgramFigures& f = r.figures.at(name);
        // Wake-ups and bytes are given as the highest of the runs, since with a goal of none a
        // median would hide a single run that woke up or wrote something.
        std::printf("| %s | %s | %s | %.0f | %.0f |\n", name.c_str(), fixed(median(f.idleUs) / 1000, 3).c_str(),
                    fixed(quantile(f.idleUs, 1.0) / 1000, 3).c_str(), quantile(f.idleWakeups, 1.0),
                    quantile(f.idleBytes, 1.0));
    }
    std::printf("\n");
}

void memory(const Options& o, const Results& r) {
    std::printf("## Memory\n\n");
    std::printf("Peak resident size of a whole session (ru_maxrss from wait4): each corvane run for the\n"
                "editing session above, hexedit and bvi for a session that walks about the same file; %d\n"
                "each.\n"
                "All are started from a small launcher process, so the figure is the program's\n"
                "own (Linux counts a child's size before its exec; the launcher's was %ld kB).\n"
                "Target: each corvane run's median at most %s x hexedit's.\n\n",
                o.sessions, r.floorKb, fixed(memoryRatioTarget, 1).c_str());
    std::printf("| program | peak RSS median (kB) | max (kB) |\n|---|---:|---:|\n");
    for (const std::string& name : measured(r, &ProgramFigures::rssKb)) {
        const ProgramFigures& f = r.figures.at(name);
        std::printf("| %s | %.0f | %.0f |\n", name.c_str(), median(f.rssKb), quantile(f.rssKb, 1.0));
    }
    std::printf("\nWhere it is resident, by mapping (/proc/PID/smaps, kB), at the end of the first\n"
                "session before the exit:\n\n| program | in all | by mapping |\n|---|---:|---|\n");
    // The total is the sum of the mappings at one moment near the end of a session, so it need not
    // equal the peak in the table above. A program without recorded mappings shows 0 and an empty
    // list.
    for (const std::string& name : measured(r, &ProgramFigures::rssKb)) {
        const ProgramFigures& f = r.figures.at(name);
        long all = 0;
        std::string parts;
        for (const auto& [mapping, kb] : f.mappings) {
            all += kb;
            parts += (parts.empty() ? "" : ", ") + mapping + " " + std::to_string(kb);
        }
        std::printf("| %s | %ld | %s |\n", name.c_str(), all, parts.c_str());
    }
    std::printf("\n");
}

void reproducing(const Options& o) {
    std::printf("## Reproducing\n\n");
    std::printf("| figures | command |\n|---|---|\n");
    std::printf("| all of them, rewriting this file | `scripts/bench` |\n");
    std::printf("| print them only | `scripts/bench --print` |\n");
    std::printf("| output cost and response | `scripts/bench --only output,response` |\n");
    std::printf("| the bytes of every step | `scripts/bench --only output --sessions 1 --trace` |\n");
    std::printf("| start-up and instructions | `scripts/bench --only startup` |\n");
    std::printf("| paste | `scripts/bench --only paste` |\n");
    std::printf("| idle | `scripts/bench --only idle` |\n");
    std::printf("| memory | `scripts/bench --only memory` |\n");
    std::string terms;
    // Joined by commas without blanks, so the list stays one argument in the command printed
    // below.
    for (const std::string& t : o.terms) terms += (terms.empty() ? "" : ",") + t;
    std::printf("| every figure with more series of start-ups, rewriting this file | `scripts/bench --write --series 15` |\n");
    // Repeats the settings in force, defaults included, so that the run can be done again. An
    // option added to Options has to be added to both the format and the arguments, in the same
    // order.
    std::printf("\nThis run: `corvane_bench --series %d --runs %d --sessions %d --edits %d --idle-seconds %d "
                "--idle-runs %d --paste-kb %d --paste-runs %d --terms %s --built-in-term %s --built-in-family %s`.\n",
                o.series, o.runs, o.sessions, o.edits, o.idleSeconds, o.idleRuns, o.pasteKb, o.pasteRuns,
                terms.c_str(), o.builtInTerm.c_str(), o.builtInFamily.c_str());
}

}  // namespace

// The order of the calls is the order of the document, and some texts lean on it, such as "the
// edits above" and "the CPU time above". The introduction and the closing commands are printed
// whatever was measured.
void report(const Options& o, const Results& r) {
    introduction(o, r);
    targets(o, r);
    // Figures alone are not enough here: r.steps also feeds the response section, so a run asked
    // only for that one must not print the output cost as well.
    if (o.wants("output") && !r.steps.empty()) outputCost(r);
    if (!r.terminalWrites.empty()) writeCalls(r);
    // Looks at plain corvane only, so a section guarded by it is left out when just the other
    // programs have figures. The count comes first because at() throws for a missing name; startup
    // later relies on that same entry.
    const auto has = [&r](std::vector<double> ProgramFigures::*figure) {
        return r.figures.count("corvane") != 0 && !(r.figures.at("corvane").*figure).empty();
    };
    if (o.wants("startup") && has(&ProgramFigures::startMs)) startup(o, r);
    if (!r.instructions.empty()) instructions(r);
    // The test for an empty list must come before front(), which is undefined on an empty vector.
    if (o.wants("response") && !r.terminals.empty() && r.steps.count(r.terminals.front()) != 0) response(o, r);
    if (!r.pasteMs.empty()) paste(o, r);
    if (has(&ProgramFigures::idleUs)) idle(o, r);
    if (o.wants("memory") && has(&ProgramFigures::rssKb)) memory(o, r);
    reproducing(o);
}

}  // namespace corvane::bench
