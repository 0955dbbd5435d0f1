#include "options.h"

#include <sstream>
#include <stdexcept>

namespace corvane::bench {

Options parseOptions(int argc, char** argv) {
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
        else if (a == "--bvi") o.bvi = value();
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

}  // namespace corvane::bench
