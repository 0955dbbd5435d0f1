#pragma once

// What the user must see, shared by the end-to-end tests: the frame, a
// record's values, the questions, and the steps every session takes.

#include <optional>
#include <string>
#include <vector>

#include "e2e/roster_fixture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {

inline constexpr const char* commandLine = "[S]ave   [A]bort to DOS   [1-8] Edit";
inline constexpr const char* exitQuestion = "Have you saved?  Are you sure you wish to exit to DOS? ";
inline constexpr const char* savedMessage = "Roster record saved successfully";
inline constexpr const char* recordQuestion = "Edit which record? [0-7, 8 to return to this record] ";
inline constexpr const char* nameQuestion = "Please name this pilot: [35 char max] ";
inline constexpr const char* statusLegend = "0 Inactive   1 active   2 retired  3 MIA  4 KIA";
inline constexpr const char* statusQuestion = "Please select status: [0 - 4] ";
inline constexpr const char* scoreQuestion = "Enter score: ";
inline constexpr const char* rankHint = "Use + or - to adjust, ENTER to accept";
inline constexpr const char* diedQuestion = "Has pilot ever died before? [Y/N] ";
inline constexpr const char* ejectionQuestion = "How many times has pilot ejected? [0-99] ";

namespace colour {
inline constexpr int black = 0;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int brightWhite = 15;
}  // namespace colour

// Keys as a terminal sends them.
namespace keys {
inline constexpr const char* enter = "\r";
inline constexpr const char* backspace = "\x7f";  // what the Backspace key sends
inline constexpr const char* ctrlH = "\b";
inline constexpr const char* esc = "\x1b";
inline constexpr const char* ctrlC = "\x03";
inline constexpr const char* upCsi = "\x1b[A";
inline constexpr const char* upSs3 = "\x1bOA";
inline constexpr const char* leftCsi = "\x1b[D";
inline constexpr const char* leftSs3 = "\x1bOD";
inline constexpr const char* f1 = "\x1bOP";
inline constexpr const char* f5 = "\x1b[15~";
}  // namespace keys

SessionOptions sessionIn(const TempDir& dir, std::string term = "xterm-256color", std::string locale = "C.UTF-8");

// The masks of the record view: "##" and "#" right-aligned, "%" and the
// digits and a blank for a number too wide; and writeNumber's " n ".
std::string masked(int value, int width);
std::string numberText(int value);

// The failure screen's first line for failure `number`; failure 53 (no
// roster) has its own text.
std::string failureLine(int number);
inline constexpr const char* fileNotFoundLine = "File Not Found error, please check that the file  ROSTER.  exists";

// Golden screens (support/screen_image.h) with the program's colours
// (test::programColours: w bright white, y yellow, m light magenta, c light
// cyan, r light red, all on black; the plain colour only in blanks here, as
// the terminal shows a blank's background alone).
//
// One row of the notation, built from texts at their columns: blanks in the
// plain colour between them, braces and backslashes escaped.
class NotationRow {
public:
    NotationRow& at(int col, char key, std::string_view utf8);
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int width_ = 0;
};

// Rows 1-21 of the screen showing record `index` with `fields`: the frame,
// the values and the command line. The name is given where it is plain
// ASCII; otherwise row 7 holds only its label and the caller fills it in.
std::vector<std::string> recordRows(int index, const RecordFields& fields);
// The rows and the cursor line as one expected screen.
std::string screenText(const std::vector<std::string>& rows, std::string_view cursor);
// The screen while a command is awaited: the record, the prompt area blank,
// the cursor hidden.
std::string awaitingCommandScreen(int index, const RecordFields& fields);
// The last screen after "A" and "Y": the exit question stays.
std::string exitedScreen(int index, const RecordFields& fields);
// The start screen beside the sample roster: record 0, the command awaited
// with the cursor hidden. The browser page's tests compare with it too.
extern const char* const sampleStartScreen;
// The failure screen of failure `number` in the colour of legend key
// `colour` (the colour in force when the failure came), the cursor below it.
std::string failureScreen(int number, char colour);
// The top-left 25 x 80 of a larger window.
test::ScreenImage topLeftPart(const test::ScreenImage& image);
// Mismatches of the values of record `index` with `fields` and of the
// command line. The name is checked where it is plain ASCII; an empty name
// is not checked.
std::vector<std::string> recordMismatches(const TerminalSession& s, int index, const RecordFields& fields);

::testing::AssertionResult noMismatches(const TerminalSession& s, const std::vector<std::string>& mismatches);
ScreenPredicate recordShown(int index, RecordFields fields);
// Text and, cell by cell, its foreground colour (with a black background).
bool showsInColour(const TerminalSession& s, int row, int col, std::string_view text, int fg);
// Rows 22 and 23, columns 1 to 79, blank.
ScreenPredicate promptAreaBlank();
// The command line drawn and the prompt area blank: the program waits for a command.
ScreenPredicate awaitingCommand();

// Sends `key` and waits until the screen settles in `state`.
::testing::AssertionResult press(TerminalSession& s, std::string_view key, std::string_view what,
                                 const ScreenPredicate& state, Millis timeout = 5s);
// Sends `key` and waits for one more bell; the screen is then left to settle.
::testing::AssertionResult pressRefused(TerminalSession& s, std::string_view key);

// After the end: the normal screen, the cursor shown, cursor keys and keypad
// back in their normal modes, and the pty's modes as they were before.
::testing::AssertionResult terminalRestored(TerminalSession& s);

// The file as expected, or the offsets that differ.
::testing::AssertionResult sameBytes(const Bytes& expected, const Bytes& actual);

// "2", `typed` and Enter from the command step: an unsaved change of the
// name, so that a save by mistake would show. The record's name becomes
// `name` (what was typed, where not given) and the record shows it.
::testing::AssertionResult editName(TerminalSession& s, RecordFields& record, const std::string& typed,
                                    std::optional<std::string> name = std::nullopt);

// "A" and "Y" from the command step; the program must end with status 0.
::testing::AssertionResult exitProgram(TerminalSession& s);
// "S" from the command step: the message, the pause, the record reloaded.
::testing::AssertionResult saveRecord(TerminalSession& s);

}  // namespace corvane::e2e
