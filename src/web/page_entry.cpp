// The page's entry points, which page.js calls: a run of the editor on the
// roster the page holds, the decision on a keydown event, and the sample
// roster's bytes. The page starts a run itself, and again after one ended,
// so there is no main: the page has no command line to answer and no
// standard streams, and nothing that could refuse to run, so a run is the
// program itself on the page's host and files (runProgram), and its line
// for standard error goes to the browser's console.
#include <emscripten.h>

#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/program.h"
#include "hosting/host_rules.h"
#include "roster/roster_name.h"
#include "sample_roster.h"
#include "web/browser_keys.h"
#include "web/page_file_system.h"
#include "web/page_platform.h"

EM_JS(void, corvane_page_log, (const char* line), { console.warn(UTF8ToString(line)); });

namespace {

// The modifier bits of corvane_key, as page.js sets them.
enum Modifier { Ctrl = 1, Alt = 2, Shift = 4, Meta = 8, TextSelected = 16 };

}  // namespace

extern "C" {

// One run, from the frame to the end; the exit status the other hosts
// would give.
EMSCRIPTEN_KEEPALIVE int corvane_run() {
    try {
        corvane::PagePlatform page;
        corvane::HostRules host(page);
        corvane::PageFileSystem files;
        const corvane::ProgramOutcome outcome = corvane::runProgram(host, files, {{}, corvane::rosterName});
        if (!outcome.message.empty()) corvane_page_log(("corvane: " + outcome.message).c_str());
        return outcome.exitStatus;
    } catch (const std::exception& e) {
        // Past the program's own handlers, as the other hosts' main catches it.
        corvane_page_log((std::string("corvane: ") + e.what()).c_str());
        return 70;
    }
}

// What the page does with a keydown event (browser_keys.h): -1 the break,
// 0 the browser's, else the length of the key text written into `out`
// (room for 2 bytes).
EMSCRIPTEN_KEEPALIVE int corvane_key(const char* key, const char* code, int modifiers, char* out) {
    using corvane::KeyDecision;
    const KeyDecision decision = corvane::decideBrowserKey({key, code, (modifiers & Ctrl) != 0, (modifiers & Alt) != 0,
                                                            (modifiers & Shift) != 0, (modifiers & Meta) != 0,
                                                            (modifiers & TextSelected) != 0});
    switch (decision.kind) {
        case KeyDecision::Kind::Break: return -1;
        case KeyDecision::Kind::Browser: return 0;
        case KeyDecision::Kind::Key: break;
    }
    std::memcpy(out, decision.key.data(), decision.key.size());
    return static_cast<int>(decision.key.size());
}

// The sample roster's bytes into `out` (room for `room`); how many there are.
EMSCRIPTEN_KEEPALIVE int corvane_sample_roster(unsigned char* out, int room) {
    const std::vector<std::uint8_t> bytes = corvane::sample::sampleRosterBytes();
    if (static_cast<int>(bytes.size()) <= room) std::memcpy(out, bytes.data(), bytes.size());
    return static_cast<int>(bytes.size());
}

}  // extern "C"
