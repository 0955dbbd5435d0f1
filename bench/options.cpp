#include "options.h"

#include <sstream>
#include <stdexcept>

namespace corvane::bench {

namespace {

// Empty parts are dropped: "a,,b," gives {"a", "b"}, and "" or "," gives an empty vector, which
// the --terms branch checks for.
std::vector<std::string> list(const std::string& commaSeparated) {
    std::vector<std::string> out;
    std::stringstream in(commaSeparated);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

}  // namespace

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
            return argv[++i];
        };
        if (a == "--corvane") o.corvane = value();
        else if (a == "--corvane-package") o.corvanePackage = value();
        else if (a == "--built-in-term") o.builtInTerm = value();
        else if (a == "--built-in-family") o.builtInFamily = value();
        else if (a == "--series") o.series = std::stoi(value());
        else if (a == "--sample-tool") o.sampleTool = value();
        else if (a == "--hexedit") o.hexedit = value();
        else if (a == "--bvi") o.bvi = value();
        else if (a == "--strace") o.strace = value();
        else if (a == "--floor") o.floor = value();
        else if (a == "--valgrind") o.valgrind = value();
        else if (a == "--runs") o.runs = std::stoi(value());
        else if (a == "--sessions") o.sessions = std::stoi(value());
        else if (a == "--edits") o.edits = std::stoi(value());
        else if (a == "--idle-seconds") o.idleSeconds = std::stoi(value());
        else if (a == "--idle-runs") o.idleRuns = std::stoi(value());
        else if (a == "--paste-kb") o.pasteKb = std::stoi(value());
        else if (a == "--paste-runs") o.pasteRuns = std::stoi(value());
        else if (a == "--trace") o.trace = true;
        else if (a == "--only") {
            for (const std::string& part : list(value())) o.only.insert(part);
        } else if (a == "--terms") {
            o.terms = list(value());
            if (o.terms.empty()) throw std::runtime_error("--terms needs a terminal type");
        } else
            throw std::runtime_error("unknown argument " + a);
    }
    return o;
}

}  // namespace corvane::bench
