#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "output_bound.h"
#include "program_session.h"

namespace corvane::bench {

// The figures of one kind of step, over every time it was taken.
struct StepFigures {
    std::vector<double> bytes;
    std::vector<double> bounds;
    std::vector<double> latencyMs;
    std::vector<double> cpuUs;
    bool byKey = false;  // taken on a key, not by the program of itself
};

// The steps by name, in the order they were first taken (the report's order).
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

// Sends `keys` (none for a step the program takes by itself), waits for the
// screen to settle with `ready`, and files bytes, bound, latency and CPU;
// the bound for `terminal`.
void step(ProgramSession& session, Steps& steps, const std::string& name, const std::string& keys,
          const pty::TerminalPredicate& ready, const BoundTerminal& terminal);

// The program's first screen, from its start until `ready` holds and the
// screen has stayed quiet: bytes against the bound from a blank screen.
void firstScreen(ProgramSession& session, Steps& steps, const std::string& name,
                 const pty::TerminalPredicate& ready, const BoundTerminal& terminal);

}  // namespace corvane::bench
