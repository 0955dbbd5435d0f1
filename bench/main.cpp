// corvane_bench: measures the editor (build/corvane) in a pseudo-terminal,
// side by side with hexedit and bvi on the same 752-byte roster, and prints the
// figures as Markdown. scripts/bench builds and runs it.
//
//   corvane_bench [--corvane PATH] [--corvane-package PATH|none] [--sample-tool PATH]
//                 [--hexedit PATH|none] [--bvi PATH|none]
//                 [--strace PATH|none] [--floor PATH|none] [--valgrind PATH|none]
//                 [--series N] [--runs N] [--sessions N] [--edits N]
//                 [--built-in-term TERM|none] [--built-in-family TERM]
//                 [--idle-seconds S] [--idle-runs N] [--paste-kb N] [--paste-runs N]
//                 [--terms TERM,...] [--only startup,output,response,paste,idle,memory] [--trace]

#include <cstdio>
#include <exception>
#include <string>

#include "corvane_runs.h"
#include "editing_measure.h"
#include "idle_measure.h"
#include "instructions_measure.h"
#include "launcher.h"
#include "options.h"
#include "paste_measure.h"
#include "report.h"
#include "results.h"
#include "startup_measure.h"
#include "write_calls_measure.h"
#include "trace.h"

namespace corvane::bench {
namespace {

void progress(const std::string& what) { std::fprintf(stderr, "corvane_bench: %s\n", what.c_str()); }

}  // namespace
}  // namespace corvane::bench

int main(int argc, char** argv) {
    using namespace corvane::bench;
    try {
        Launcher::start();  // first, while this process is small
        const Options o = parseOptions(argc, argv);
        tracing = o.trace;
        Results r;
        r.loadAtStart = loadAverage();
        r.builtInSetUp = builtInSetUp(o);
        if (o.wants("startup")) {
            progress("start-up");
            measureStartup(o, r);
            progress("instructions");
            measureInstructions(o, r);
        }
        if (o.wants("output") || o.wants("response") || o.wants("memory")) {
            progress("editing sessions");
            measureEditing(o, r);
            if (o.wants("memory")) measureOtherSessions(o, r);
        }
        if (o.wants("output")) {
            progress("write() calls");
            measureWriteCalls(o, r);
        }
        if (o.wants("paste")) {
            progress("paste");
            measurePaste(o, r);
        }
        if (o.wants("idle")) {
            progress("idle");
            measureIdle(o, r);
        }
        report(o, r);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane_bench: %s\n", e.what());
        return 1;
    }
}
