/*
 * Checks the editors that read a typed line ended by Enter: record number, name, status and score.
 * Each asks until an answer passes its checks, beeping once for each refused one and storing
 * nothing until then. The record number editor works on the program state and tells its caller
 * through the resume point whether to read the record again; the others change one field of the
 * record. Scripts that end in a good answer show what is stored, and scripts that run out show the
 * question being asked again.
 */
#include "screen/prompted_editors.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/screen_image.h"
#include "support/screen_session.h"

namespace corvane {
namespace {

using test::Blanks;
using test::programColours;
using test::promptAreaBlank;
using test::screenIs;
using test::ScriptExhausted;


// A record as loaded: the name still holds the field's zero bytes.
ProgramState loadedState() {
    ProgramState s;
    s.recordIndex = 5;
    // Three letters and 32 zero bytes make the full 35 characters, so an editor that overwrote
    // only the start of the name would leave zero bytes behind it.
    s.record.pilotName = std::string("Old") + std::string(32, '\0');
    // Outside the accepted 0 to 4, so each accepted status is a visible change.
    s.record.status = 9;
    s.record.score = 12345;
    s.record.rank = 3;
    return s;
}

// Every case ends with an accepted answer: every key is used, the editor
// asks no more (the script would run out), and the prompt area is blank.
void expectAccepted(const test::ScreenSession& s, int beeps) {
    EXPECT_EQ(s.host.keysLeft(), 0u) << "the editor ended before the last answer";
    EXPECT_EQ(s.host.beeps(), beeps);
    EXPECT_TRUE(promptAreaBlank(s.screen()));
    EXPECT_EQ(s.screen().colour(), (Colour{15, 0}));
}

// Whole numbers 0 to 7 pick a record and ask for a reload, while 8 keeps the index at 5 and asks
// only for a redraw.
TEST(EditRecordNumber, AcceptsZeroToEightInTheirOrderOfChecks) {
    struct Case {
        std::string keys;
        int index;
        ResumePoint resume;
        int beeps;
    };
    // Fractions are refused, not rounded: 2.5, 8.5 and -0.5 each beep, while 3.0 counts as whole.
    // 1e400 is too large for a double and is refused like any other bad number, after which the
    // editor asks again.
    const std::vector<Case> cases = {
        {"0<enter>", 0, ResumePoint::Reload, 0},
        {"7<enter>", 7, ResumePoint::Reload, 0},
        {"5<enter>", 5, ResumePoint::Reload, 0},  // the record shown: read again, its changes dropped
        {"3.0<enter>", 3, ResumePoint::Reload, 0},
        {"<enter>", 0, ResumePoint::Reload, 0},   // no number reads as 0
        {"2 abc<enter>", 2, ResumePoint::Reload, 0},
        {"8<enter>", 5, ResumePoint::Redraw, 0},  // back to the record as it is
        {"9<enter>-1<enter>2.5<enter>4<enter>", 4, ResumePoint::Reload, 3},
        {"1e400<enter>8.5<enter>-0.5<enter>8<enter>", 5, ResumePoint::Redraw, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        ProgramState state = loadedState();
        // Stands for an edit not yet saved. The editor must leave it alone even when it returns
        // Reload; dropping it is left to whoever acts on that result.
        state.record.pilotName = "Unsaved";
        const PilotRecord before = state.record;
        s.host.type(c.keys);
        EXPECT_EQ(editRecordNumber(state, s.console), c.resume);
        EXPECT_EQ(state.recordIndex, c.index);
        EXPECT_EQ(state.record, before) << "the editor changes only the record number";
        expectAccepted(s, c.beeps);
    }
}

TEST(EditName, StoresTheTextReadTextTakesFromOneToThirtyFiveCharacters) {
    struct Case {
        std::string keys;
        std::string name;
        int beeps;
    };
    const std::string longest(35, 'N');
    // The limit is checked on the text taken from the line, not on the line itself. 36 characters
    // are refused, yet "Goose," followed by 35 more passes, because only the 5 before the comma
    // count. An empty result beeps, whether it comes from a bare Enter, blanks, a leading comma or
    // empty quotes.
    const std::vector<Case> cases = {
        {"Maverick<enter>", "Maverick", 0},
        {longest + "<enter>", longest, 0},
        {longest + "O<enter>Ace<enter>", "Ace", 1},
        {"<enter>Ace<enter>", "Ace", 1},
        {"    <enter>Ace<enter>", "Ace", 1},            // blanks only are empty
        {",Ace<enter>\"\"<enter>Ace<enter>", "Ace", 2},  // empty before the comma, empty between quotes
        {"   Ice Man  <enter>", "Ice Man  ", 0},         // leading blanks dropped, trailing kept
        {"Smith, John<enter>", "Smith", 0},
        {"\"Smith, John\"<enter>", "Smith, John", 0},
        {"\"Open quote, no end<enter>", "Open quote, no end", 0},
        {"lower CASE<enter>", "lower CASE", 0},
        // Only the part before the comma is measured.
        {"Goose," + longest + "<enter>", "Goose", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        ProgramState state = loadedState();
        PilotRecord expected = state.record;
        expected.pilotName = c.name;
        s.host.type(c.keys);
        EXPECT_EQ(editName(state.record, s.console), ResumePoint::Redraw);
        EXPECT_EQ(state.record, expected) << "the field's old zero bytes are gone too";
        expectAccepted(s, c.beeps);
    }
}

TEST(EditStatus, AcceptsWholeNumbersZeroToFour) {
    struct Case {
        std::string keys;
        int status;
        int beeps;
    };
    // 4.000001 is refused, so the value is neither cut nor rounded to 4 before the check, and a
    // plus sign is allowed. An empty line reads as 0 and is stored, replacing the 9.
    const std::vector<Case> cases = {
        {"0<enter>", 0, 0},
        {"1<enter>", 1, 0},
        {"2<enter>", 2, 0},
        {"3<enter>", 3, 0},
        {"4<enter>", 4, 0},
        {"<enter>", 0, 0},
        {"5<enter>-1<enter>1.5<enter>3<enter>", 3, 3},
        {"4.000001<enter>+4<enter>", 4, 1},
        {"1e400<enter>-1e400<enter>2<enter>", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        ProgramState state = loadedState();
        PilotRecord expected = state.record;
        expected.status = static_cast<std::int16_t>(c.status);
        s.host.type(c.keys);
        EXPECT_EQ(editStatus(state.record, s.console), ResumePoint::Redraw);
        EXPECT_EQ(state.record, expected);
        expectAccepted(s, c.beeps);
    }
}

TEST(EditScore, AcceptsWholeNumbersUpToNineMillionNineHundredThousand) {
    struct Case {
        std::string keys;
        int score;
        int beeps;
    };
    // The highest score taken is 9999999; 10000000 is refused. A d works as an exponent mark like
    // E, so 2.5d2 is 2.5 times 100, stored as 250. 9999999.5 and 100.5 are refused for their
    // fractions.
    const std::vector<Case> cases = {
        {"0<enter>", 0, 0},
        {"9999999<enter>", 9999999, 0},
        {"<enter>", 0, 0},
        {"1E6<enter>", 1000000, 0},
        {"2.5d2<enter>", 250, 0},
        {"10000000<enter>16777215<enter>7<enter>", 7, 2},
        {"9999999.5<enter>100.5<enter>100<enter>", 100, 2},
        {"1e400<enter>-5<enter>42<enter>", 42, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        ProgramState state = loadedState();
        PilotRecord expected = state.record;
        expected.score = c.score;
        s.host.type(c.keys);
        EXPECT_EQ(editScore(state.record, s.console), ResumePoint::Redraw);
        EXPECT_EQ(state.record, expected);
        expectAccepted(s, c.beeps);
    }
}

// The screen while an editor waits for typing, after the keys given: the
// question on its row, a refused answer's leftovers beyond it, the cursor
// right after the prompt.
TEST(PromptedEditors, AskOnThePromptAreaAndAskAgainOverTheOldQuestion) {
    struct Case {
        std::string editor;
        std::function<ResumePoint(ProgramState&, Console&)> run;
        std::string keys;
        std::string_view promptRows;
        int beeps;
    };
    // These wrappers give the editors that take only a record the same signature as
    // editRecordNumber, so one table can drive all four.
    const auto name = [](ProgramState& st, Console& c) { return editName(st.record, c); };
    const auto status = [](ProgramState& st, Console& c) { return editStatus(st.record, c); };
    const auto score = [](ProgramState& st, Console& c) { return editScore(st.record, c); };
    // Each editor appears twice: before any typing, and after one refused answer. The refused text
    // stays beyond the prompt, as with "123" from column 54, and the cursor goes back to its first
    // character. Status alone uses both rows, with its list of choices above the question.
    const std::vector<Case> cases = {
        {"record", editRecordNumber, "", R"(
{w:Edit which record? [0-7, 8 to return to this record] }
cursor 22,54 shown
)", 0},
        {"record", editRecordNumber, "123<enter>", R"(
{w:Edit which record? [0-7, 8 to return to this record] 123}
cursor 22,54 shown
)", 1},
        {"name", name, "", R"(
{w:Please name this pilot: [35 char max] }
cursor 22,39 shown
)", 0},
        {"name", name, "<enter>", R"(
{w:Please name this pilot: [35 char max] }
cursor 22,39 shown
)", 1},
        {"status", status, "", R"(
{w:0 Inactive   1 active   2 retired  3 MIA  4 KIA}
{w:Please select status: [0 - 4] }
cursor 23,31 shown
)", 0},
        {"status", status, "17<enter>", R"(
{w:0 Inactive   1 active   2 retired  3 MIA  4 KIA}
{w:Please select status: [0 - 4] 17}
cursor 23,31 shown
)", 1},
        {"score", score, "", R"(
{w:Enter score: }
cursor 22,14 shown
)", 0},
        {"score", score, "123456789<enter>", R"(
{w:Enter score: 123456789}
cursor 22,14 shown
)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor + " after \"" + c.keys + "\"");
        test::ScreenSession s;
        ProgramState state = loadedState();
        const ProgramState before = state;
        s.host.type(c.keys);
        // Running out of keys is the proof that the editor wants another line; if it took the
        // refused answer it would return and nothing would be thrown.
        EXPECT_THROW(c.run(state, s.console), ScriptExhausted) << "the editor did not ask again";
        EXPECT_TRUE(screenIs(s.screen(), test::promptAreaScreen(c.promptRows), programColours, Blanks::ByColour));
        EXPECT_EQ(s.host.beeps(), c.beeps);
        EXPECT_EQ(state.record, before.record) << "a refused answer is never stored";
        EXPECT_EQ(state.recordIndex, before.recordIndex);
    }
}

}  // namespace
}  // namespace corvane
