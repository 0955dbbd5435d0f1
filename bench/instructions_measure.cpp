#include "instructions_measure.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "corvane_runs.h"
#include "program_screens.h"
#include "program_session.h"
#include "roster_folder.h"
#include "timing.h"

namespace corvane::bench {

namespace {

using namespace std::chrono_literals;

// Under valgrind a first screen takes about a second.
constexpr std::chrono::seconds valgrindTimeout{60};

// corvane's parts, by a piece of the function's name in callgrind_annotate's
// output: what each one is, and the name. The static C library has no line
// information, so its functions are "???:name".
const std::vector<std::pair<std::string, std::string>> corvaneParts = {
    {"the binary relocated at its start (_dl_relocate_static_pie)", ":_dl_relocate_static_pie "},
    {"setlocale (none where the locale's name says UTF-8)", ":setlocale "},
    {"the terminal described: terminfo read, the built-in entry where it has none (describeTerminal)",
     "terminfo_setup.cpp:corvane::describeTerminal("},
    {"of which setupterm", "???:setupterm "},
    {"of which the capabilities read (databaseEntry)", "terminfo_entry.cpp:corvane::databaseEntry()"},
    {"of which the strings parsed and what follows from them decided (describe)", "terminal_description.cpp:corvane::describe("},
    {"the glyph table made (GlyphTable)", "glyphs.cpp:corvane::GlyphTable::GlyphTable("},
    {"the terminal opened: raw mode, the signals held back (Terminal::open)", "TerminalPlatform::Terminal::open()"},
    {"the first frame built and written, and what waits for it (TerminalPlatform::draw)", "TerminalPlatform::draw("},
    {"of which choosing and pricing cursor moves (appendCursorMove, cursorMoveSize)", "cursor_moves.cpp:corvane::(anonymous namespace)::choose("},
    {"of which, after the write, the signal handlers installed (SignalHandlers::install)", "corvane::SignalHandlers::install("},
    {"tiparm, anywhere", "???:tiparm "},
};

// Returns what the command writes to its standard output. The exit status is not looked at:
// countOne checks for the dump file instead, and a part missing from the annotation counts 0.
std::string run(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

// Drops everything but the digits: "906,678" gives 906678, and "summary: 2168" gives 2168. Two
// counts on one line would run together, so this relies on callgrind counting a single event,
// instructions, as it does by default.
double number(const std::string& withCommas) {
    std::string digits;
    for (const char c : withCommas)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? 0 : std::stod(digits);
}

// "  906,678 (41.81%)  file:function [object]" → the count, or 0.
double countOf(const std::string& line) {
    std::istringstream in(line);
    std::string first;
    in >> first;
    // Only the first word reaches number(), which keeps the digits of the percentage out. Headings
    // and rulers do not begin with a digit and give 0.
    return first.empty() || first[0] < '0' || first[0] > '9' ? 0 : number(first);
}

// Straight from callgrind's file: "ob=(n)" names the object of the costs
// that follow; a cost line is a position and the count;
// the line after "calls=" is a call's inclusive cost, not the caller's own.
InstructionFigures parse(const std::string& annotateTool, const std::string& file, bool parts) {
    InstructionFigures f;
    std::ifstream in(file);
    std::map<std::string, std::string> objects;  // by "(n)"
    std::string object;
    bool callCost = false;
    for (std::string line; std::getline(in, line);) {
        const bool ob = line.rfind("ob=", 0) == 0;
        if (ob || line.rfind("cob=", 0) == 0) {
            // A name is given once, where its number first appears (in ob= or cob=).
            const auto open = line.find('=') + 1;
            const auto close = line.find(')');
            // With "cob=(3) /lib/libc.so.6" the id is "(3)" and the name filed is "libc.so.6"; a
            // later "ob=(3)" finds it again. A cob= line names the object called, so it adds to
            // the table but leaves the current object as it is.
            const std::string id = line.substr(open, close - open + 1);
            if (close + 1 < line.size()) objects[id] = std::filesystem::path(line.substr(close + 2)).filename();
            if (ob) object = objects[id];
        } else if (line.rfind("calls=", 0) == 0) {
            callCost = true;
        } else if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0) {
            // Either line is enough for the total. Where both are there, the larger is taken and
            // they are not added up.
            f.total = std::max(f.total, number(line));
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' ||
                                     line[0] == '-' || line[0] == '*')) {
            if (callCost) {
                callCost = false;
                continue;
            }
            // The position can be relative, such as "+3" or "*", and is read only to step over it:
            // "+3 12" adds 12 to the current object.
            std::istringstream costs(line);
            std::string position, count;
            costs >> position >> count;
            bool found = false;
            // Objects are told apart by file name alone, so two of the same name in different
            // folders share one sum.
            for (auto& [name, sum] : f.byObject)
                if (name == object) sum += number(count), found = true;
            if (!found) f.byObject.emplace_back(object, number(count));
        }
    }
    std::sort(f.byObject.begin(), f.byObject.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (!parts) return f;
    // The threshold of 100 percent keeps the cheapest functions in the list; one that was cut from
    // it would count 0 below.
    const std::string inclusive = run(annotateTool + " --auto=no --inclusive=yes --threshold=100 " + file + " 2>/dev/null");
    // Some names end in a space so that a longer function name with the same beginning does not
    // match.
    for (const auto& [what, name] : corvaneParts) {
        // Several lines can match one name, and inclusive costs may contain one another, so the
        // largest stands for the part: 500 and 300 give 500, not 800.
        double most = 0;
        std::istringstream in(inclusive);
        for (std::string line; std::getline(in, line);)
            if (line.find(name) != std::string::npos) most = std::max(most, countOf(line));
        f.parts.emplace_back(what, most);
    }
    return f;
}

// Counts `name` to its first screen: `start` starts it under the
// valgrind command line it is given.
void countOne(const Options& o, Results& r, const std::string& name, const Ready& ready, const std::string& folderPath,
              const std::function<std::unique_ptr<ProgramSession>(std::vector<std::string>)>& start) {
    const std::string out = folderPath + "/callgrind.out";
    const auto started = start({o.valgrind, "-q", "--tool=callgrind", "--callgrind-out-file=" + out});
    ProgramSession& session = *started;
    pty::EmulatedTerminal& t = session.terminal();
    if (!t.waitFor(ready, screenQuiet, valgrindTimeout).ok()) fail(name + "'s first screen did not come under valgrind", t);
    // The callgrind tools are taken from valgrind's own folder, "/usr/bin" for
    // "/usr/bin/valgrind", so the option has to be a path with a folder in it.
    const std::string tools = std::filesystem::path(o.valgrind).parent_path().string();
    run(tools + "/callgrind_control --dump " + std::to_string(session.pid()) + " >/dev/null 2>&1");
    // The dump is written by the program itself, between its own calls.
    const std::string dump = out + ".1";
    // Waits for up to 200 pumps of 50 ms, about 10 seconds, and goes on as soon as the file
    // exists.
    for (int i = 0; i < 200 && !std::filesystem::exists(dump); ++i) t.pump(50ms);
    // The file can exist before all of it is written, so the writing gets a little longer before
    // parse reads it.
    t.pump(200ms);
    if (!std::filesystem::exists(dump)) throw std::runtime_error("callgrind wrote no counts for " + name);
    r.instructions[name] = parse(tools + "/callgrind_annotate", dump, name.starts_with("corvane"));
    // parse does not fail on a file it cannot open or make sense of; it leaves the total at 0,
    // which is caught here.
    if (r.instructions[name].total == 0) throw std::runtime_error("no instruction count for " + name);
}

}  // namespace

void measureInstructions(const Options& o, Results& r) {
    if (o.valgrind == "none") return;
    for (const CorvaneRun& run : corvaneRuns(o)) {
        RosterFolder folder(o);
        // Capturing by reference holds because countOne calls the function, and ends its use of
        // the session, before run and folder go out of scope.
        countOne(o, r, run.name, corvaneReady, folder.path(), [&](std::vector<std::string> under) {
            return startCorvane(run.path, run.term, run.description, folder.path(), std::move(under));
        });
    }
    const auto other = [](const std::string& program, std::vector<std::string> arguments, const std::string& folder) {
        // Captures copies, since the parameters of the outer function are gone by the time
        // countOne calls this one.
        return [program, arguments, folder](std::vector<std::string> under) {
            const std::string valgrind = under.front();
            under.erase(under.begin());
            under.push_back(program);
            under.insert(under.end(), arguments.begin(), arguments.end());
            return std::make_unique<ProgramSession>(valgrind, under, folder);
        };
    };
    for (const OtherEditor& editor : otherEditors(o)) {
        RosterFolder folder(o);
        countOne(o, r, editor.name, editor.ready, folder.path(), other(editor.path, editor.arguments, folder.path()));
    }
    // The floor needs corvane's first screen already in the results; without it the floor is left
    // out.
    if (o.floor != "none" && !r.corvaneFirstScreen.empty()) {
        RosterFolder folder(o);
        const std::string file = folder.path() + "/first-screen";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the floor program reads it.
        std::ofstream(file, std::ios::binary) << r.corvaneFirstScreen;
        countOne(o, r, floorName, corvaneReady, folder.path(), other(o.floor, {file}, folder.path()));
    }
}

}  // namespace corvane::bench
