#include "app/main_flow.h"

#include <exception>
#include <vector>

namespace corvane {

namespace {

// One line on standard error; the status stays the outcome's, whether the
// line could be written or not.
int line(MainPlatform& platform, const std::string& text, int status) {
    platform.answer(stderr, "corvane: " + text + "\n", status);
    return status;
}

}  // namespace

int runMain(std::span<const std::string> words, MainPlatform& platform) {
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    const Arguments arguments = parseArguments(pointers);
    switch (arguments.action) {
        case Arguments::Action::Help: return platform.answer(stdout, helpText(platform.helpNames()), 0);
        case Arguments::Action::Version: return platform.answer(stdout, versionText(), 0);
        case Arguments::Action::Usage: return platform.answer(stderr, usageProblemText(arguments.problem), 2);
        case Arguments::Action::Run: break;
    }
    // Refuse before anything is drawn: the editor needs its screen and its
    // keyboard on both ends.
    if (const std::optional<int> problem = platform.problem()) return line(platform, platform.problemText(*problem), 1);
    ProgramOutcome outcome;
    try {
        outcome = platform.run(rosterPlaceFor(arguments.roster));
    } catch (const ScreenUnusable& e) {
        return line(platform, platform.problemText(e.problem), 1);
    } catch (const std::exception& e) {
        // Caught here rather than left to std::terminate, so that unwinding
        // runs the host's destructor and the screen gets its modes back.
        return line(platform, e.what(), 70);
    }
    // The host is gone: the line lands below the screen that was left.
    if (!outcome.message.empty()) line(platform, outcome.message, outcome.exitStatus);
    return outcome.exitStatus;
}

}  // namespace corvane
