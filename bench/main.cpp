// corvane_bench: measures the editor (build/corvane) in a pseudo-terminal,
// side by side with hexedit on the same 752-byte roster, and prints the
// figures as Markdown. scripts/bench builds and runs it.
//
//   corvane_bench [--corvane PATH] [--sample-tool PATH] [--hexedit PATH|none]
//                 [--runs N] [--sessions N] [--edits N]
//                 [--idle-seconds S] [--idle-runs N]
//                 [--only startup,output,response,idle,memory]

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "launcher.h"
#include "output_bound.h"
#include "program_session.h"
#include "pty_terminal.h"
#include "stats.h"

namespace corvane::bench {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Options {
    std::string corvane = "build/corvane";
    std::string sampleTool = "build/make_sample_roster";
    std::string hexedit = "/usr/bin/hexedit";
    int runs = 21;
    int sessions = 5;
    int edits = 10;
    int idleSeconds = 10;
    int idleRuns = 3;
    std::set<std::string> only;
    bool trace = false;  // every step's bytes on stderr
    bool wants(const std::string& part) const { return only.empty() || only.count(part) != 0; }
    bool withHexedit() const { return hexedit != "none"; }
};

constexpr auto stepQuiet = 50ms;
constexpr auto screenQuiet = 100ms;
constexpr auto stepTimeout = 5s;

const std::string commandLine = "[S]ave   [A]bort to DOS   [1-8] Edit";

void progress(const std::string& what) { std::fprintf(stderr, "corvane_bench: %s\n", what.c_str()); }

[[noreturn]] void fail(const std::string& what, const PtyTerminal& terminal) {
    throw std::runtime_error(what + "\n" + terminal.dump());
}

// A folder of its own with the sample roster (752 bytes), removed afterwards.
class RosterFolder {
public:
    explicit RosterFolder(const Options& options) {
        char name[] = "/tmp/corvane-bench-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
        path_ = name;
        const pid_t pid = fork();
        if (pid == 0) {
            execl(options.sampleTool.c_str(), options.sampleTool.c_str(), path_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fs::file_size(path_ / "ROSTER.") != 752)
            throw std::runtime_error("make_sample_roster failed: " + options.sampleTool);
    }
    ~RosterFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    fs::path path_;
};

double millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

bool rowHas(const PtyTerminal& t, int row, const std::string& text) { return t.rowText(row).find(text) != std::string::npos; }

bool corvaneReady(const PtyTerminal& t) { return rowHas(t, 21, commandLine) && rowHas(t, 6, "1.  Record  0"); }

bool hexeditReady(const PtyTerminal& t) {
    return t.rowText(1).rfind("00000000", 0) == 0 && rowHas(t, 25, "ROSTER.");
}

int scoreRow(const PtyTerminal& t) {
    for (int r = 1; r <= 25; ++r)
        if (rowHas(t, r, "5.  Score")) return r;
    return 0;
}

// The figures of one kind of step, over every time it was taken.
struct StepFigures {
    std::vector<double> bytes;
    std::vector<double> bounds;
    std::vector<double> latencyMs;
    std::vector<double> cpuUs;
};

class Steps {
public:
    StepFigures& operator[](const std::string& name) {
        if (figures_.count(name) == 0) order_.push_back(name);
        return figures_[name];
    }
    const std::vector<std::string>& order() const { return order_; }
    const StepFigures& at(const std::string& name) const { return figures_.at(name); }
    bool has(const std::string& name) const { return figures_.count(name) != 0; }

private:
    std::vector<std::string> order_;
    std::map<std::string, StepFigures> figures_;
};

bool tracing = false;

// The bytes as C escapes, for --trace.
std::string escaped(const std::string& bytes) {
    std::string out;
    for (const unsigned char c : bytes) {
        if (c == 0x1b) out += "\\e";
        else if (c >= 32 && c < 127 && c != '\\') out += static_cast<char>(c);
        else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            out += b;
        }
    }
    return out;
}

void trace(const std::string& name, PtyTerminal& t) {
    const std::string bytes = t.takeOutput();
    if (tracing) std::fprintf(stderr, "[%s] %zu bytes: %s\n", name.c_str(), bytes.size(), escaped(bytes).c_str());
}

// Sends `keys` (none for a step the program takes by itself), waits for the
// screen to settle with `ready`, and files bytes, bound, latency and CPU.
void step(ProgramSession& session, Steps& steps, const std::string& name, const std::string& keys,
          const std::function<bool(const PtyTerminal&)>& ready) {
    PtyTerminal& t = session.terminal();
    t.takeOutput();
    const Snapshot before = t.snapshot();
    const std::size_t bytesBefore = t.bytesRead();
    const double cpuBefore = session.cpuSeconds();
    const auto sent = Clock::now();
    if (!keys.empty()) t.send(keys);
    const auto settled = t.waitSettled(ready, stepQuiet, stepTimeout);
    if (!settled.ok) fail("step '" + name + "' did not complete", t);
    StepFigures& f = steps[name];
    f.bytes.push_back(static_cast<double>(t.bytesRead() - bytesBefore));
    f.bounds.push_back(static_cast<double>(outputLowerBound(before, t.snapshot())));
    f.latencyMs.push_back(millis(settled.lastOutput - sent));
    f.cpuUs.push_back((session.cpuSeconds() - cpuBefore) * 1e6);
    trace(name, t);
}

Exit quitCorvane(ProgramSession& session) {
    PtyTerminal& t = session.terminal();
    t.send("A");
    if (!t.waitSettled([](const PtyTerminal& s) { return rowHas(s, 22, "Are you sure"); }, 20ms, stepTimeout).ok)
        fail("the exit question did not come", t);
    t.send("Y");
    auto exit = session.waitExit(5s);
    if (!exit) fail("corvane did not end after A, Y", t);
    return *exit;
}

Exit quitHexedit(ProgramSession& session) {
    session.terminal().send("\x03");  // Ctrl+C: leave without saving
    auto exit = session.waitExit(5s);
    if (!exit) fail("hexedit did not end after Ctrl+C", session.terminal());
    return *exit;
}

double cpuOf(const Exit& e) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(e.usage.ru_utime) + seconds(e.usage.ru_stime);
}

// --- the measurements ---

struct Results {
    Steps steps;
    std::vector<double> corvaneStartMs, hexeditStartMs, corvaneStartCpuMs, hexeditStartCpuMs;
    std::vector<double> corvaneCpuPerKeyMs;  // from rusage: (session - first screen) / keys
    std::vector<double> corvaneIdleUs, hexeditIdleUs, corvaneIdleWakeups, hexeditIdleWakeups;
    std::vector<double> corvaneIdleBytes, hexeditIdleBytes;
    std::vector<double> corvaneRssKb, hexeditRssKb, corvaneSessionCpuMs, hexeditSessionCpuMs;
    long floorKb = 0;
    bool identicalFirstScreens = true;
};

void measureStartup(const Options& o, Results& r) {
    Snapshot blank = PtyTerminal().snapshot();
    std::string firstDump;
    for (int i = 0; i < o.runs; ++i) {
        {
            RosterFolder folder(o);
            ProgramSession session(o.corvane, {}, folder.path());
            PtyTerminal& t = session.terminal();
            const auto settled = t.waitSettled(corvaneReady, screenQuiet, stepTimeout);
            if (!settled.ok) fail("corvane's first screen did not come", t);
            r.corvaneStartMs.push_back(millis(settled.lastOutput - session.started()));
            r.corvaneStartCpuMs.push_back(session.cpuSeconds() * 1e3);
            StepFigures& f = r.steps["first complete screen"];
            f.bytes.push_back(static_cast<double>(t.bytesRead()));
            f.bounds.push_back(static_cast<double>(outputLowerBound(blank, t.snapshot())));
            if (firstDump.empty()) firstDump = t.dump();
            r.identicalFirstScreens = r.identicalFirstScreens && t.dump() == firstDump;
            trace("first complete screen", t);
            quitCorvane(session);
        }
        if (o.withHexedit()) {
            RosterFolder folder(o);
            ProgramSession session(o.hexedit, {"ROSTER."}, folder.path());
            const auto settled = session.terminal().waitSettled(hexeditReady, screenQuiet, stepTimeout);
            if (!settled.ok) fail("hexedit's first screen did not come", session.terminal());
            r.hexeditStartMs.push_back(millis(settled.lastOutput - session.started()));
            r.hexeditStartCpuMs.push_back(session.cpuSeconds() * 1e3);
            if (tracing && i == 0) std::fprintf(stderr, "[hexedit first screen]\n%s", session.terminal().dump().c_str());
            trace("hexedit first screen", session.terminal());
            quitHexedit(session);
        }
    }
}

// Typical edits: the score question, a score typed key by key, Enter and the
// redraw, again and again; then a save with its pause, and the exit.
void measureEditing(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        RosterFolder folder(o);
        ProgramSession session(o.corvane, {}, folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(corvaneReady, screenQuiet, stepTimeout).ok) fail("corvane's first screen did not come", t);
        const double cpuAtFirstScreen = session.cpuSeconds();
        for (int e = 0; e < o.edits; ++e) {
            const std::string score = e % 2 == 0 ? "12345" : "54321";
            const std::string shown = e % 2 == 0 ? "12 345" : "54 321";
            step(session, r.steps, "score question: \"5\"", "5", [](const PtyTerminal& p) {
                return rowHas(p, 22, "Enter score:") && p.cursorVisible();
            });
            for (std::size_t j = 0; j < score.size(); ++j) {
                const char digit = score[j];
                step(session, r.steps, "a digit of the score, echoed", std::string(1, digit),
                     [j, digit](const PtyTerminal& p) { return p.rowText(22)[13 + j] == digit; });
            }
            step(session, r.steps, "Enter: question cleared, record redrawn", "\r", [shown](const PtyTerminal& p) {
                const int row = scoreRow(p);
                return row > 0 && rowHas(p, row, shown) && p.rowBlank(22) && !p.cursorVisible();
            });
        }
        step(session, r.steps, "save: \"S\" and the confirmation", "S",
             [](const PtyTerminal& p) { return rowHas(p, 22, "Roster record saved successfully"); });
        step(session, r.steps, "save: the clear after the pause", "",
             [](const PtyTerminal& p) { return p.rowBlank(22); });
        const Exit exit = quitCorvane(session);
        const int keys = o.edits * 7 + 1 + 2;  // 5, five digits, Enter; S; A, Y
        r.corvaneCpuPerKeyMs.push_back((cpuOf(exit) - cpuAtFirstScreen) * 1e3 / keys);
        r.corvaneRssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        r.corvaneSessionCpuMs.push_back(cpuOf(exit) * 1e3);
        r.floorKb = Launcher::floorKb();
    }
}

void measureHexeditSession(const Options& o, Results& r) {
    for (int s = 0; s < o.sessions; ++s) {
        RosterFolder folder(o);
        ProgramSession session(o.hexedit, {"ROSTER."}, folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(hexeditReady, screenQuiet, stepTimeout).ok) fail("hexedit's first screen did not come", t);
        // Walk about the file: Ctrl+N next line, Ctrl+F forward, Ctrl+P back up, Tab to the text side.
        for (const char* keys : {"\x0e\x0e\x0e\x0e\x0e", "\x06\x06\x06\x06", "\t", "\x10\x10", "\t"}) {
            t.send(keys);
            t.waitSettled([](const PtyTerminal&) { return true; }, stepQuiet, stepTimeout);
        }
        const Exit exit = quitHexedit(session);
        r.hexeditRssKb.push_back(static_cast<double>(exit.usage.ru_maxrss));
        r.hexeditSessionCpuMs.push_back(cpuOf(exit) * 1e3);
    }
}

void measureIdle(const Options& o, Results& r, bool hexedit) {
    for (int i = 0; i < o.idleRuns; ++i) {
        RosterFolder folder(o);
        ProgramSession session(hexedit ? o.hexedit : o.corvane,
                               hexedit ? std::vector<std::string>{"ROSTER."} : std::vector<std::string>{},
                               folder.path());
        PtyTerminal& t = session.terminal();
        if (!t.waitSettled(hexedit ? hexeditReady : corvaneReady, screenQuiet, stepTimeout).ok)
            fail("the first screen did not come", t);
        const double cpu0 = session.cpuSeconds();
        const long switches0 = session.voluntarySwitches();
        const std::size_t bytes0 = t.bytesRead();
        const auto until = Clock::now() + std::chrono::seconds(o.idleSeconds);
        while (Clock::now() < until) t.pump(std::chrono::milliseconds(50));
        const double idleUs = (session.cpuSeconds() - cpu0) * 1e6;
        const double wakeups = static_cast<double>(session.voluntarySwitches() - switches0);
        const double bytes = static_cast<double>(t.bytesRead() - bytes0);
        (hexedit ? r.hexeditIdleUs : r.corvaneIdleUs).push_back(idleUs);
        (hexedit ? r.hexeditIdleWakeups : r.corvaneIdleWakeups).push_back(wakeups);
        (hexedit ? r.hexeditIdleBytes : r.corvaneIdleBytes).push_back(bytes);
        if (hexedit)
            quitHexedit(session);
        else
            quitCorvane(session);
    }
}

// --- the report ---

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

void report(const Options& o, const Results& r) {
    std::printf("# Performance\n\n");
    std::printf("Measured by `scripts/bench` (the driver is `bench/`, built as `corvane_bench`): the real\n"
                "binary `build/corvane` in a pseudo-terminal of 25 x 80 (TERM=xterm-256color, C.UTF-8),\n"
                "its output fed to an emulated terminal (libvterm) to know when a screen is complete,\n"
                "on the sample roster of `build/make_sample_roster` (752 bytes); Debian's `hexedit` on\n"
                "the same file in the same set-up for comparison. A screen counts as complete at the\n"
                "last byte before %d ms without output once it shows what it should. Medians over\n"
                "repeated runs; the targets are goals for this report, never checked by a test.\n\n",
                static_cast<int>(screenQuiet.count()));
    const std::time_t now = std::time(nullptr);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    std::printf("Last run: %s on %s.\n\n", date, machine().c_str());

    if (o.wants("output") && !r.steps.order().empty()) {
        std::printf("## Output cost\n\n");
        std::printf("Bytes the program writes to the terminal, beside a lower bound computed from the two\n"
                    "screens: every changed cell once, one cursor move per run of changed cells, one\n"
                    "colour change wherever the colour changes, erasing where that is shorter, and the\n"
                    "final cursor move and visibility switch (`bench/output_bound.h` gives the exact\n"
                    "rules). Target: at most 1.3 x the bound for every redraw.\n\n");
        std::printf("| step | times taken | bytes written (median) | lower bound (median) | ratio | target <= 1.3 |\n");
        std::printf("|---|---:|---:|---:|---:|---|\n");
        for (const std::string& name : r.steps.order()) {
            const StepFigures& f = r.steps.at(name);
            const double bytes = median(f.bytes);
            const double bound = median(f.bounds);
            const double ratio = bound > 0 ? bytes / bound : 0;
            // The worst single time the step was taken decides the target.
            double worst = 0;
            for (std::size_t i = 0; i < f.bytes.size(); ++i)
                if (f.bounds[i] > 0) worst = std::max(worst, f.bytes[i] / f.bounds[i]);
            std::printf("| %s | %zu | %.0f | %.0f | %s (worst %s) | %s |\n", name.c_str(), f.bytes.size(), bytes, bound,
                        fixed(ratio, 2).c_str(), fixed(worst, 2).c_str(), met(worst <= 1.3).c_str());
        }
        std::printf("\nThe first screen includes the terminal set-up that the curses library sends\n"
                    "(alternate screen, keypad mode, colours); the bound counts only the cells.\n\n");
    }

    if (o.wants("startup") && !r.corvaneStartMs.empty()) {
        std::printf("## Start-up\n\n");
        std::printf("From the start of the process to its complete first screen (corvane: the frame and\n"
                    "record 0 with the command line on row 21; hexedit: its first screen settled), %d runs\n"
                    "each, alternating. Target: ratio <= 1.0.\n\n", o.runs);
        std::printf("| program | median (ms) | 90th percentile (ms) | its CPU time until then, median (ms) |\n"
                    "|---|---:|---:|---:|\n");
        std::printf("| corvane | %s | %s | %s |\n", fixed(median(r.corvaneStartMs), 2).c_str(),
                    fixed(quantile(r.corvaneStartMs, 0.9), 2).c_str(), fixed(median(r.corvaneStartCpuMs), 2).c_str());
        if (!r.hexeditStartMs.empty()) {
            std::printf("| hexedit | %s | %s | %s |\n", fixed(median(r.hexeditStartMs), 2).c_str(),
                        fixed(quantile(r.hexeditStartMs, 0.9), 2).c_str(), fixed(median(r.hexeditStartCpuMs), 2).c_str());
            const double ratio = median(r.corvaneStartMs) / median(r.hexeditStartMs);
            std::printf("\nRatio corvane / hexedit: **%s** (target <= 1.0: %s).\n", fixed(ratio, 2).c_str(),
                        met(ratio <= 1.0).c_str());
        }
        if (!r.identicalFirstScreens) std::printf("\nNote: the first screens of the runs differed.\n");
        std::printf("\n");
    }

    const char* const response[] = {"score question: \"5\"", "Enter: question cleared, record redrawn",
                                    "a digit of the score, echoed"};
    if (o.wants("response") && r.steps.has(response[0])) {
        std::printf("## Response\n\n");
        std::printf("From the key written to the pty to the settled screen, and the program's own CPU time\n"
                    "for the key (its CPU-time clock, user + system, read before the key and after the\n"
                    "screen settled); %d sessions of %d score edits. Target: under 1 ms of the program's\n"
                    "own time at the median.\n\n", o.sessions, o.edits);
        std::printf("| key | times | latency median (ms) | latency 90th pct (ms) | program CPU median (ms) | "
                    "CPU 90th pct (ms) | target < 1 ms |\n|---|---:|---:|---:|---:|---:|---|\n");
        for (const char* name : response) {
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

    if (!r.corvaneIdleUs.empty()) {
        std::printf("## Idle\n\n");
        std::printf("CPU time used while the program waits %d s for a key after its first screen\n"
                    "(its CPU-time clock), the times it woke up (voluntary context switches) and the\n"
                    "bytes it wrote meanwhile; %d runs each. Target: under 1 ms.\n\n", o.idleSeconds, o.idleRuns);
        std::printf("| program | CPU median (ms) | CPU max (ms) | wake-ups (median) | bytes written |\n|---|---:|---:|---:|---:|\n");
        auto row = [](const char* name, const std::vector<double>& us, const std::vector<double>& w,
                      const std::vector<double>& b) {
            std::printf("| %s | %s | %s | %.0f | %.0f |\n", name, fixed(median(us) / 1000, 3).c_str(),
                        fixed(quantile(us, 1.0) / 1000, 3).c_str(), median(w), median(b));
        };
        row("corvane", r.corvaneIdleUs, r.corvaneIdleWakeups, r.corvaneIdleBytes);
        if (!r.hexeditIdleUs.empty()) row("hexedit", r.hexeditIdleUs, r.hexeditIdleWakeups, r.hexeditIdleBytes);
        std::printf("\nTarget under 1 ms: %s.\n\n", met(median(r.corvaneIdleUs) < 1000).c_str());
    }

    if (o.wants("memory") && !r.corvaneRssKb.empty()) {
        std::printf("## Memory\n\n");
        std::printf("Peak resident size of a whole session (ru_maxrss from wait4): corvane for the editing\n"
                    "session above, hexedit for a session that walks about the same file; %d each.\n"
                    "Both are started from a small launcher process, so the figure is the program's\n"
                    "own (Linux counts a child's size before its exec; the launcher's was %ld kB).\n\n",
                    o.sessions, r.floorKb);
        std::printf("| program | peak RSS median (kB) | max (kB) |\n|---|---:|---:|\n");
        std::printf("| corvane | %.0f | %.0f |\n", median(r.corvaneRssKb), quantile(r.corvaneRssKb, 1.0));
        if (!r.hexeditRssKb.empty())
            std::printf("| hexedit | %.0f | %.0f |\n", median(r.hexeditRssKb), quantile(r.hexeditRssKb, 1.0));
        std::printf("\n");
    }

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

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
            return argv[++i];
        };
        if (a == "--corvane") o.corvane = value();
        else if (a == "--sample-tool") o.sampleTool = value();
        else if (a == "--hexedit") o.hexedit = value();
        else if (a == "--runs") o.runs = std::stoi(value());
        else if (a == "--sessions") o.sessions = std::stoi(value());
        else if (a == "--edits") o.edits = std::stoi(value());
        else if (a == "--idle-seconds") o.idleSeconds = std::stoi(value());
        else if (a == "--idle-runs") o.idleRuns = std::stoi(value());
        else if (a == "--trace") o.trace = true;
        else if (a == "--only") {
            std::stringstream list(value());
            for (std::string part; std::getline(list, part, ',');) o.only.insert(part);
        } else
            throw std::runtime_error("unknown argument " + a);
    }
    return o;
}

}  // namespace
}  // namespace corvane::bench

int main(int argc, char** argv) {
    using namespace corvane::bench;
    try {
        Launcher::start();  // first, while this process is small
        const Options o = parse(argc, argv);
        tracing = o.trace;
        Results r;
        if (o.wants("startup") || o.wants("output")) {
            progress("start-up");
            measureStartup(o, r);
        }
        if (o.wants("output") || o.wants("response") || o.wants("memory")) {
            progress("editing sessions");
            measureEditing(o, r);
            if (o.withHexedit() && o.wants("memory")) measureHexeditSession(o, r);
        }
        if (o.wants("idle")) {
            progress("idle");
            measureIdle(o, r, false);
            if (o.withHexedit()) measureIdle(o, r, true);
        }
        report(o, r);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane_bench: %s\n", e.what());
        return 1;
    }
}
