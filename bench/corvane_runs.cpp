#include "corvane_runs.h"

#include <filesystem>

#include "support/pty/terminfo_stub.h"
#include "terminal_types.h"

namespace corvane::bench {

namespace {

// Whether the database knows the built-in-only type even with TERMINFO
// pointing at an empty folder.
bool databaseKnows(const std::string& term) {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "corvane-bench-empty-terminfo";
    std::filesystem::create_directories(empty);
    const bool known = databaseHas(term, empty.string());
    std::filesystem::remove_all(empty);
    return known;
}

Description builtInDescription(const std::string& term) {
    return databaseKnows(term) ? Description::BuiltInHidingEntry : Description::BuiltIn;
}

}  // namespace

std::vector<CorvaneRun> corvaneRuns(const Options& o) {
    std::vector<CorvaneRun> runs = {{"corvane", o.corvane, o.terms.front()}};
    if (o.corvanePackage != "none") runs.push_back({packageRunName, o.corvanePackage, o.terms.front()});
    if (o.builtInTerm != "none")
        runs.push_back({"corvane (built-in description, " + o.builtInTerm + ")", o.corvane, o.builtInTerm,
                        builtInDescription(o.builtInTerm)});
    return runs;
}

std::vector<OutputTerminal> outputTerminals(const Options& o) {
    std::vector<OutputTerminal> out;
    for (const std::string& term : o.terms) out.push_back({term, term, Description::Database, boundTerminal(term)});
    if (o.builtInTerm != "none")
        out.push_back({o.builtInTerm + " (built-in description)", o.builtInTerm, builtInDescription(o.builtInTerm),
                       boundTerminal(o.builtInFamily)});
    return out;
}

void noteTerminals(Results& r, const std::vector<OutputTerminal>& terminals) {
    if (!r.terminals.empty()) return;
    for (const OutputTerminal& t : terminals) {
        r.terminals.push_back(t.label);
        r.bounds[t.label] = t.bound;
    }
}

std::unique_ptr<ProgramSession> startCorvane(const std::string& path, const std::string& term, Description description,
                                             const std::string& folder, std::vector<std::string> under) {
    std::string terminfo;
    if (description != Description::Database) {
        const std::filesystem::path dir = std::filesystem::path(folder) / "terminfo";
        std::filesystem::create_directories(dir);
        // A lookup may go on to other places after TERMINFO, so an empty folder does not keep an
        // existing entry out. The generic entry is found first and ends the search. For BuiltIn
        // the folder stays empty.
        if (description == Description::BuiltInHidingEntry) pty::writeGenericEntries(dir, {term});
        terminfo = dir.string();
    }
    if (under.empty()) return std::make_unique<ProgramSession>(path, std::vector<std::string>{}, folder, term, terminfo);
    // The wrapper becomes the program, and the build goes last among its arguments: {"valgrind",
    // "-q"} with path "corvane" runs valgrind with "-q" and "corvane".
    const std::string program = under.front();
    under.erase(under.begin());
    under.push_back(path);
    return std::make_unique<ProgramSession>(program, under, folder, term, terminfo);
}

std::string builtInSetUp(const Options& o) {
    if (o.builtInTerm == "none") return "";
    return databaseKnows(o.builtInTerm)
               ? "TERMINFO pointing at a folder whose only entry, a generic one for " + o.builtInTerm +
                     ", hides the entry that this machine's database has for it"
               : "TERMINFO pointing at an empty folder; this machine's database has no entry for " + o.builtInTerm;
}

}  // namespace corvane::bench
