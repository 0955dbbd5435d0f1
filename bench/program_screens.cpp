#include "program_screens.h"

#include <chrono>
#include <stdexcept>

#include "screen/field_places.h"
#include "screen/prompt_area.h"
#include "support/pty/terminal_image.h"
#include "timing.h"

namespace corvane::bench {

namespace {

using namespace std::chrono_literals;

const std::string firstRecord = "1.  Record  0";
const std::string scoreLabel = "5.  Score";
const std::string scoreQuestion = "Enter score: ";
const std::string nameQuestion = "Please name this pilot: [35 char max] ";
const std::string savedMessage = "Roster record saved successfully";
const std::string exitQuestion = "Are you sure";
constexpr int scrollRows = 24;  // rows 1-24 scroll, row 25 never does

// The row of corvane's score field; 0 while it is not shown.
int scoreRow(const pty::EmulatedTerminal& t) {
    for (int r = 1; r <= t.rows(); ++r)
        if (rowHas(t, r, scoreLabel)) return r;
    return 0;
}

// A hex dump's first screen: the first line at offset 0 and the file named
// on the bottom row.
Ready dumpShown(std::string bottomText) {
    return [bottomText = std::move(bottomText)](const pty::EmulatedTerminal& t) {
        return t.rowText(1).rfind("00000000", 0) == 0 && rowHas(t, t.rows(), bottomText);
    };
}

}  // namespace

void fail(const std::string& what, const pty::EmulatedTerminal& terminal) {
    throw std::runtime_error(what + "\n" + test::dumpOf(terminal));
}

bool rowHas(const pty::EmulatedTerminal& t, int row, const std::string& text) {
    return t.rowText(row).find(text) != std::string::npos;
}

bool corvaneReady(const pty::EmulatedTerminal& t) { return t.showsAt(commandRow, commandColumn, commandLine) && rowHas(t, 6, firstRecord); }

bool scoreQuestionShown(const pty::EmulatedTerminal& t) {
    return t.showsAt(promptRow, 1, scoreQuestion) && t.cursorVisible();
}

Ready scoreDigitEchoed(int index, char digit) {
    const int col = static_cast<int>(scoreQuestion.size()) + 1 + index;
    return [col, digit](const pty::EmulatedTerminal& t) { return t.showsAt(promptRow, col, std::string(1, digit)); };
}

Ready scoreRedrawn(const std::string& shown) {
    return [shown](const pty::EmulatedTerminal& t) {
        const int row = scoreRow(t);
        return row > 0 && rowHas(t, row, shown) && t.rowBlank(promptRow) && !t.cursorVisible();
    };
}

bool nameQuestionShown(const pty::EmulatedTerminal& t) {
    return t.showsAt(promptRow, 1, nameQuestion) && t.cursorVisible();
}

Ready nameTyped(const std::string& typed) {
    return [typed](const pty::EmulatedTerminal& t) {
        // The prompt and the typing as one text wrapped at the right edge;
        // typing past row 24 scrolls rows 1-24 up, so the prompt is looked
        // for from the bottom of the scroll area.
        const std::string line = nameQuestion + typed;
        const int cols = t.cols();
        int start = 0;
        for (int row = scrollRows; row >= 1 && start == 0; --row)
            if (t.showsAt(row, 1, nameQuestion)) start = row;
        if (start == 0) return false;
        for (std::size_t at = 0; at < line.size(); at += static_cast<std::size_t>(cols)) {
            const int row = start + static_cast<int>(at) / cols;
            if (!t.showsAt(row, 1, line.substr(at, static_cast<std::size_t>(cols)))) return false;
        }
        const int end = static_cast<int>(line.size());
        const pty::Position cursor{start + end / cols, end % cols + 1};
        // Whatever was erased behind the cursor, up to the scroll area's end.
        if (!t.rowBlank(cursor.row, cursor.col)) return false;
        for (int row = cursor.row + 1; row <= scrollRows; ++row)
            if (!t.rowBlank(row)) return false;
        return t.cursorVisible() && t.cursor() == cursor;
    };
}

bool saveConfirmed(const pty::EmulatedTerminal& t) { return rowHas(t, promptRow, savedMessage); }

bool promptAreaCleared(const pty::EmulatedTerminal& t) { return t.rowBlank(promptRow); }

Exit quitCorvane(ProgramSession& session) {
    pty::EmulatedTerminal& t = session.terminal();
    t.send("A");
    if (!t.waitFor([](const pty::EmulatedTerminal& s) { return rowHas(s, promptRow, exitQuestion); }, 20ms,
                   stepTimeout)
             .ok())
        fail("the exit question did not come", t);
    t.send("Y");
    auto exit = session.waitExit(5s);
    if (!exit) fail("corvane did not end after A, Y", t);
    return *exit;
}

std::vector<OtherEditor> otherEditors(const Options& o) {
    std::vector<OtherEditor> editors;
    if (o.hexedit != "none") {
        // Ctrl+N next line, Ctrl+F forward, Ctrl+P back up, Tab to the text
        // side and back; Ctrl+C leaves without saving.
        editors.push_back({"hexedit", o.hexedit, {"ROSTER."}, dumpShown("ROSTER."),
                           {"\x0e\x0e\x0e\x0e\x0e", "\x06\x06\x06\x06", "\t", "\x10\x10", "\t"}, "\x03"});
    }
    if (o.bvi != "none") {
        // j down, l right, Tab to the text side and back, k up; ":q" leaves
        // an unchanged file.
        editors.push_back({"bvi", o.bvi, {"ROSTER."}, dumpShown("\"ROSTER.\" 752 bytes"),
                           {"jjjjj", "llll", "\t", "kk", "\t"}, "\x1b:q\r"});
    }
    return editors;
}

Exit quitOther(ProgramSession& session, const OtherEditor& editor) {
    session.terminal().send(editor.quitKeys);
    auto exit = session.waitExit(5s);
    if (!exit) fail(editor.name + " did not end after its quit keys", session.terminal());
    return *exit;
}

}  // namespace corvane::bench
