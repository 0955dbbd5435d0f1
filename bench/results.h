#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "output_bound.h"
#include "steps.h"

namespace corvane::bench {

// The figures that every program measured has: corvane and the editors it
// is compared with.
struct ProgramFigures {
    std::vector<double> startMs, startCpuMs, startFaults;  // startFaults: minor page faults
    // The start-up times again, by the series they were taken in.
    std::vector<std::vector<double>> startSeriesMs;
    std::vector<double> idleUs, idleWakeups, idleBytes;
    std::vector<double> rssKb;
    // The resident size by mapping at the end of the first memory session,
    // before the exit (ProgramSession::residentByMapping).
    std::vector<std::pair<std::string, long>> mappings;
};

inline const std::string repaintStep = "Ctrl+L: the whole screen painted again";

// The start-up floor's name among the programs (Options::floor).
inline const std::string floorName = "floor";

// Instructions until the first complete screen (callgrind): in all, by
// object in the order first seen, and named parts of the start-up.
struct InstructionFigures {
    double total = 0;
    std::vector<std::pair<std::string, double>> byObject;
    std::vector<std::pair<std::string, double>> parts;
};

// Everything the measurements gather, for the report.
struct Results {
    // The terminals of the output figures (OutputTerminal::label) in the
    // order measured, and what the bound took each to be able to do.
    std::vector<std::string> terminals;
    std::map<std::string, BoundTerminal> bounds;
    std::string builtInSetUp;  // how the built-in-only type was kept from the database
    std::string loadAtStart;   // the load average when the run began
    // The steps of corvane's editing sessions by terminal.
    std::map<std::string, Steps> steps;
    // Ctrl+L at the end of each of those sessions on the first terminal type.
    Steps repaint;
    // By program name, corvane first, then the others in the order measured.
    std::vector<std::string> programs;
    std::map<std::string, ProgramFigures> figures;
    std::vector<double> corvaneCpuPerKeyMs;  // from rusage: (session - first screen) / keys
    std::vector<double> corvaneSessionCpuMs;
    // A paste into the name question, from the first byte sent to the
    // question's settled end state: the time, and corvane's CPU time.
    std::vector<double> pasteMs, pasteCpuMs;
    // By terminal (OutputTerminal::label): the write() calls to the terminal
    // of each settled screen that wrote anything, in order (strace), the
    // first screen first.
    std::map<std::string, std::vector<double>> terminalWrites;
    std::map<std::string, InstructionFigures> instructions;  // by program name
    std::string corvaneFirstScreen;  // its bytes, for the floor
    long floorKb = 0;
    bool identicalFirstScreens = true;

    ProgramFigures& of(const std::string& program) {
        if (figures.count(program) == 0) programs.push_back(program);
        return figures[program];
    }
};

}  // namespace corvane::bench
