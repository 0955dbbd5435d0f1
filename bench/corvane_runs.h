#pragma once

#include <memory>
#include <string>
#include <vector>

#include "options.h"
#include "output_bound.h"
#include "program_session.h"
#include "results.h"

namespace corvane::bench {

// Where corvane finds the terminal's description: in the database, or only
// in itself, with TERMINFO pointing at a folder where the type has no entry
// (or, where this machine's database has one anyway, a generic entry that
// hides it: support/pty/terminfo_stub.h).
enum class Description { Database, BuiltIn, BuiltInHidingEntry };

// corvane as the benchmark starts it: a build, on a terminal type, with the
// database's entry for it or only the built-in description.
struct CorvaneRun {
    std::string name;  // as the report names it
    std::string path;
    std::string term;
    Description description = Description::Database;
};

// The package's build, as the report names it.
inline constexpr const char* packageRunName = "corvane (Debian package)";

// The static build on the first terminal type ("corvane", which the
// figures of a single corvane are), the package's build on it, and the
// static build on the built-in-only type: those that the options name.
std::vector<CorvaneRun> corvaneRuns(const Options& o);

// A terminal type that the output cost is measured on.
struct OutputTerminal {
    std::string label;  // the type, and "(built-in description)" for that one
    std::string term;
    Description description = Description::Database;
    BoundTerminal bound;
};
std::vector<OutputTerminal> outputTerminals(const Options& o);
// Files their labels and abilities in the results, once.
void noteTerminals(Results& r, const std::vector<OutputTerminal>& terminals);

// A session of the build at `path` in `folder`, run by the program and
// arguments `under` where given (strace, valgrind); for a built-in
// description with its TERMINFO folder in `folder`.
std::unique_ptr<ProgramSession> startCorvane(const std::string& path, const std::string& term, Description description,
                                             const std::string& folder, std::vector<std::string> under = {});

// How the built-in-only type was kept from the database, for the report.
std::string builtInSetUp(const Options& o);

}  // namespace corvane::bench
