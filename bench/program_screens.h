#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "launcher.h"
#include "options.h"
#include "program_session.h"

namespace corvane::bench {

// What each program shows on the sample roster, and how it is left. Every
// text of a program's screens that the benchmark waits for is here, once.

using Ready = pty::TerminalPredicate;

// Ends the run with `what` and the screen as it stands.
[[noreturn]] void fail(const std::string& what, const pty::EmulatedTerminal& terminal);

bool rowHas(const pty::EmulatedTerminal& t, int row, const std::string& text);

// corvane: the frame and record 0 with the command line; the steps of a
// score edit and of a save.
bool corvaneReady(const pty::EmulatedTerminal& t);
bool scoreQuestionShown(const pty::EmulatedTerminal& t);
// The `index`th digit of the score typed so far echoed behind the question.
Ready scoreDigitEchoed(int index, char digit);
// The question gone and the score shown as `shown` ("12 345").
Ready scoreRedrawn(const std::string& shown);
// The name question ("2"), and its typing: `typed` echoed behind the
// prompt, wrapped onto the rows below (rows 1-24 scroll up when it passes
// row 24), the rest of the scroll area blank, the cursor after it.
bool nameQuestionShown(const pty::EmulatedTerminal& t);
Ready nameTyped(const std::string& typed);
// The most a line question takes; further keys are ignored.
constexpr std::size_t lineLimit = 255;
bool saveConfirmed(const pty::EmulatedTerminal& t);
bool promptAreaCleared(const pty::EmulatedTerminal& t);
Exit quitCorvane(ProgramSession& session);

// An editor that corvane is measured beside, on the same file.
struct OtherEditor {
    std::string name;
    std::string path;
    std::vector<std::string> arguments;
    Ready ready;  // its first screen complete
    // Keys that walk about the file, one step each, for the memory session.
    std::vector<std::string> walk;
    std::string quitKeys;  // leave without saving
};

// hexedit and bvi, those of them that the options name.
std::vector<OtherEditor> otherEditors(const Options& o);
Exit quitOther(ProgramSession& session, const OtherEditor& editor);

}  // namespace corvane::bench
