/*
 * Runs the rank, died and ejections, medal and campaign editors, and the count reader readCount,
 * on scripted key presses. Each test builds a fresh ScreenSession, queues keys on its host and
 * passes its console to the editor. A script that answers everything lets the editor return, and
 * the record, beeps and screen are then checked. A script that stops early makes the next key read
 * throw ScriptExhausted, which freezes the screen and record at the moment the editor waits.
 * Records are compared whole against an edited copy, so a write to a wrong field fails too.
 */
#include "screen/counter_editors.h"

#include <array>
#include <functional>
#include <optional>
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
using test::rowOf;
using test::rowText;
using test::screenIs;
using test::ScriptExhausted;

// Builds a run of the same answer, such as nine Enters for nine medal questions. A count of 0
// gives an empty string.
std::string repeatKeys(std::string_view keys, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += keys;
    return out;
}

// A record with every count set, so a test sees which ones an editor wrote.
PilotRecord startRecord() {
    // The counts are nonzero where an editor may store 0, so a stored 0 can be told from a field
    // left alone.
    PilotRecord r;
    r.pilotName = "Iceman";
    r.rank = 3;
    r.died = 0;
    r.ejections = 37;
    // Nine different values, none of them an answer used below, so a count stored in the wrong
    // slot or skipped shows up in the comparison.
    r.medalCounts = {50, 51, 52, 53, 54, 55, 56, 57, 58};
    r.campaignCounts = {0, 5, 6, 8};
    return r;
}

// An editor that ran to its end: every key used, Redraw, the prompt area blank.
void expectFinished(const test::ScreenSession& s, ResumePoint resume, int beeps) {
    // The editor has already run when this body starts, because its call is the argument for
    // resume. The session comes in by reference, so the checks see the host and screen as the
    // editor left them.
    EXPECT_EQ(resume, ResumePoint::Redraw);
    // This catches an editor that returns too soon. One that wants more keys than the script holds
    // throws ScriptExhausted instead and never gets here.
    EXPECT_EQ(s.host.keysLeft(), 0u) << "the editor ended before the last key";
    EXPECT_EQ(s.host.beeps(), beeps);
    EXPECT_TRUE(promptAreaBlank(s.screen()));
}

// Ranks form a ring of seven, 0 to 6, so 6 steps up to 0 and 0 steps down to 6. Any key other than
// plus, equals, minus and Enter in these scripts beeps and leaves the rank alone.
TEST(EditRank, StepsWithWrapAroundAndEndsOnEnter) {
    struct Case {
        int start;
        std::string keys;
        int rank;
        int beeps;
    };
    // Seven steps either way come back to the start, which a wrong ring size would break. The
    // equals key steps up just as plus does: 3 becomes 4. In the last row six refused keys give
    // six beeps, the Alt key counting as one although it arrives as two characters.
    const std::vector<Case> cases = {
        {6, "+<enter>", 0, 0},
        {0, "-<enter>", 6, 0},
        {3, "=<enter>", 4, 0},
        {3, "<enter>", 3, 0},
        {2, "++-<enter>", 3, 0},
        {0, "+++++++<enter>", 0, 0},
        {5, "-------<enter>", 5, 0},
        {3, "<up><down>x<a-n>R<bs><enter>", 3, 6},  // arrows, letters and Alt keys beep; "<a-n>" is NUL and "1"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " then " + c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        record.rank = static_cast<std::int16_t>(c.start);
        // Copied after the start rank is set, so rank is the one field allowed to differ from the
        // record handed to the editor.
        PilotRecord expected = record;
        expected.rank = static_cast<std::int16_t>(c.rank);
        s.host.type(c.keys);
        expectFinished(s, editRank(record, s.console), c.beeps);
        EXPECT_EQ(record, expected);
    }
}

// Starts at the longer name on purpose: "Lieutenant Colonel" has 18 letters and "Colonel" has 7,
// so at least 11 blanks must follow the new name or the tail of the old one stays on screen.
TEST(EditRank, ShowsTheRankAfterEachStepOverTheLongerNameBefore) {
    test::ScreenSession s;
    PilotRecord record = startRecord();
    record.rank = 4;  // "Lieutenant Colonel"
    s.host.type("+");
    // The script has no Enter, so the editor takes the step, redraws and then throws while waiting
    // for the next key. The new rank is in the record by then; it does not wait for Enter.
    EXPECT_THROW(editRank(record, s.console), ScriptExhausted);
    EXPECT_EQ(record.rank, 5) << "the rank changes in the record at each step";
    // The name's 16 blanks cover the longer name before it.
    EXPECT_TRUE(screenIs(s.screen(), test::promptAreaScreen(R"(
{w:Current rank: Colonel                           }
{w:Use + or - to adjust, ENTER to accept}
cursor 24,1 hidden
)"),
                         programColours, Blanks::ByColour));
}

// Two questions run in one editor: a single Y or N in either case, with no Enter, and then a count
// that Enter ends. The starting 37 ejections are replaced in every row, even when no digit is
// typed.
TEST(EditDiedAndEjections, SetsDiedOnYOrNThenReadsTheEjections) {
    struct Case {
        int startDied;
        std::string keys;
        int died;
        int ejections;
        int beeps;
    };
    // Beeps are counted over both questions. In the fifth row Enter, x, the up arrow and 1 are all
    // refused by the died question, giving 4, and then Y and 5 are taken. In "yes" the letters e
    // and s reach the count and are refused there, giving 2.
    const std::vector<Case> cases = {
        {0, "Y<enter>", 1, 0, 0},  // Enter first stores 0, whatever the count was
        {0, "y42<enter>", 1, 42, 0},
        {1, "N<enter>", 0, 0, 0},
        {1, "n7<enter>", 0, 7, 0},
        {0, "<enter>x<up>1Y5<enter>", 1, 5, 4},
        {0, "yes<enter>", 1, 0, 2},  // only the "y" answers the died question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        record.died = static_cast<std::int16_t>(c.startDied);
        PilotRecord expected = record;
        expected.died = static_cast<std::int16_t>(c.died);
        expected.ejections = static_cast<std::int16_t>(c.ejections);
        s.host.type(c.keys);
        expectFinished(s, editDiedAndEjections(record, s.console), c.beeps);
        EXPECT_EQ(record, expected);
    }
}

// Stops the editor at different points to see the prompt area and the half-edited record. Died is
// stored at once and the ejections are not, so a run cut off between the two leaves a new flag
// beside the old count.
TEST(EditDiedAndEjections, AsksDiedAgainAfterARefusalAndThenTheEjectionsOverIt) {
    struct Case {
        std::string keys;
        std::string_view promptRows;
        int diedAfter;
        int beeps;
    };
    // The first two rows expect the same screen and differ only in the beep: a refused key asks
    // the same question again in the same place. The last row has a digit on screen but no Enter,
    // so the record still holds 37.
    const std::vector<Case> cases = {
        {"", R"(
{w:Has pilot ever died before? [Y/N] }
cursor 23,1 hidden
)", 1, 0},
        {"q", R"(
{w:Has pilot ever died before? [Y/N] }
cursor 23,1 hidden
)", 1, 1},
        {"n", R"(
{w:How many times has pilot ejected? [0-99] }
cursor 22,45 hidden
)", 0, 0},
        {"n6", R"(
{w:How many times has pilot ejected? [0-99] }   {w: 6  }
cursor 22,45 hidden
)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        // Starting from 1 makes the "n" rows show a real change to 0, while the empty and refused
        // scripts must leave the 1.
        record.died = 1;
        s.host.type(c.keys);
        EXPECT_THROW(editDiedAndEjections(record, s.console), ScriptExhausted);
        EXPECT_TRUE(screenIs(s.screen(), test::promptAreaScreen(c.promptRows), programColours, Blanks::ByColour));
        EXPECT_EQ(record.died, c.diedAfter) << "died is set on its key, before the ejections";
        EXPECT_EQ(record.ejections, 37) << "the ejections are stored only on Enter";
        EXPECT_EQ(s.host.beeps(), c.beeps);
    }
}

// The rows pin a count that grows digit by digit and is held at 99, and a backspace that drops the
// last digit. So "123" goes 1, 12, 99, and "99" with two backspaces goes 9, 0. Going over the
// limit is not a refusal and makes no beep.
TEST(ReadCount, BuildsACountUpToNinetyNineAndShowsItAtTheColumn) {
    struct Case {
        std::string keys;
        std::string shown;          // row 22 from column 45, over a row of dots
        std::optional<int> result;  // none: still waiting for a key
        int beeps;
    };
    // The count is drawn as a blank, the digits and two blanks. After 42, a backspace draws 4 with
    // its two blanks, and the second of these wipes the old 2. One digit thus covers four cells
    // and leaves the fifth dot; two digits cover all five.
    const std::vector<Case> cases = {
        {"<enter>", ".....", 0, 0},  // nothing is shown before the first key
        {"0", " 0  .", std::nullopt, 0},
        {"0<enter>", " 0  .", 0, 0},
        {"7", " 7  .", std::nullopt, 0},
        {"42", " 42  ", std::nullopt, 0},
        {"42<bs>", " 4   ", std::nullopt, 0},
        {"42<bs><enter>", " 4   ", 4, 0},
        {"9", " 9  .", std::nullopt, 0},
        {"99", " 99  ", std::nullopt, 0},
        {"999", " 99  ", std::nullopt, 0},
        {"999<enter>", " 99  ", 99, 0},
        {"123<enter>", " 99  ", 99, 0},
        {"99<bs><bs>", " 0   ", std::nullopt, 0},
        {"<bs>", " 0  .", std::nullopt, 0},
        {"05<enter>", " 5  .", 5, 0},
        {"10<enter>", " 10  ", 10, 0},
        // Refused keys change nothing; "<a-b>" and "<a-n>" are NUL followed by "0" and "1".
        {"5x<f1><esc><left><a-b><a-n>-<enter>", " 5  .", 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        s.console.moveCursor(22, 1);
        // Dots make each overwritten cell visible, blanks included; on an empty row a stray blank
        // would go unnoticed.
        s.console.writeText(std::string(79, '.'));
        s.host.type(c.keys);
        // A row with a result ends in Enter and must return it. A row without one must still be
        // waiting, so the throw is the expected end and the screen shows the count as typed so
        // far.
        if (c.result) {
            EXPECT_EQ(readCount(s.console, 45), *c.result);
            EXPECT_EQ(s.host.keysLeft(), 0u);
        } else {
            EXPECT_THROW(readCount(s.console, 45), ScriptExhausted);
            // After drawing the count the cursor is back at the column passed in, whatever the
            // number of digits.
            EXPECT_EQ(s.screen().cursor(), (Position{22, 45}));
        }
        // Compares columns 1 to 79, so a write to the left of column 45 or beyond the five shown
        // cells fails as well.
        EXPECT_EQ(rowText(s.screen(), 22, 1, 79), rowOf('.', {{45, c.shown}}));
        EXPECT_EQ(s.host.beeps(), c.beeps);
    }
}

TEST(EditMedals, AsksAllNineInOrderAndStoresEachOnEnter) {
    struct Case {
        std::string keys;
        std::array<std::int16_t, 9> counts;
        int beeps;
    };
    // The second row gives each question its own number, which fixes the order of questions and
    // slots. In the third, x beeps once and leaves the 5, and 150 is held at 99 without a beep.
    const std::vector<Case> cases = {
        {repeatKeys("<enter>", 9), {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"1<enter>2<enter>3<enter>4<enter>5<enter>6<enter>7<enter>8<enter>9<enter>", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        {"5x<enter>" + repeatKeys("<enter>", 7) + "150<enter>", {5, 0, 0, 0, 0, 0, 0, 0, 99}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        PilotRecord expected = record;
        expected.medalCounts = c.counts;
        s.host.type(c.keys);
        expectFinished(s, editMedals(record, s.console), c.beeps);
        EXPECT_EQ(record, expected);
    }
}

// The count column is 42 for each medal, which clears the longest question: the one for index 8 is
// 40 characters wide.
TEST(EditMedals, EachQuestionNamesItsMedalAndLeavesTheRestOfTheRow) {
    // After `answered` questions; "<enter>" answers 0. The short question
    // for index 2 ends before the digits of the count typed for index 1,
    // which stay beside it.
    struct Case {
        std::string keys;
        std::size_t answered;
        std::string_view promptRows;
        std::int16_t secondCount = 0;  // stored for index 1 once it is answered
    };
    // In the last row the 12 typed for index 1 sits at columns 43 and 44, after its leading blank.
    // The next question has 21 characters and does not reach it, so the old digits remain although
    // 12 is already stored.
    const std::vector<Case> cases = {
        {"", 0, R"(
{w:How many Purple Heart's?                    }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 1), 1, R"(
{w:How many Air Force Commendation's?                    }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 2), 2, R"(
{w:How many Air Medal's?                                 }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 3), 3, R"(
{w:How many Meritorious Service Award's?                    }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 4), 4, R"(
{w:How many Distinguished Flying Cross's?                    }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 5), 5, R"(
{w:How many Legion of Merit's?                               }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 6), 6, R"(
{w:How many Silver Star's?                                   }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 7), 7, R"(
{w:How many Air Force Cross's?                               }
cursor 22,42 hidden
)"},
        {repeatKeys("<enter>", 8), 8, R"(
{w:How many Congressional Medal of Honor's?                    }
cursor 22,42 hidden
)"},
        {"<enter>12<enter>", 2, R"(
{w:How many Air Medal's?                     12          }
cursor 22,42 hidden
)", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        PilotRecord expected = record;
        // Slots below answered hold what the script stored, and the rest keep their starting
        // values. For "<enter>12<enter>" that is 0, then 12 from the next line, then 52 to 58 as
        // before.
        for (std::size_t j = 0; j < c.answered; ++j) expected.medalCounts[j] = 0;
        if (c.answered > 1) expected.medalCounts[1] = c.secondCount;
        s.host.type(c.keys);
        EXPECT_THROW(editMedals(record, s.console), ScriptExhausted);
        EXPECT_TRUE(screenIs(s.screen(), test::promptAreaScreen(c.promptRows), programColours, Blanks::ByColour));
        EXPECT_EQ(record, expected) << "the counts before this question are stored, the rest untouched";
    }
}

// A digit is the whole answer here, so three digits finish the editor and an Enter is a refused
// key like any other.
TEST(EditCampaigns, OneDigitKeyForEachOfTheThree) {
    struct Case {
        std::string keys;
        // The three answers go to elements 1 to 3. Element 0 belongs to no question and is
        // expected to keep the 0 from startRecord.
        std::array<std::int16_t, 4> counts;
        int beeps;
    };
    // The last row guards against reading an Alt key as its second character: taken that way,
    // "<a-b>" would answer the first question with 0. It must beep once and leave the question
    // open.
    const std::vector<Case> cases = {
        {"719", {0, 7, 1, 9}, 0},
        {"000", {0, 0, 0, 0}, 0},
        {"<enter>7<up>0x<bs>3", {0, 7, 0, 3}, 4},
        {"<a-b>1<a-n>2-3", {0, 1, 2, 3}, 3},  // NUL "0", NUL "1": extended keys are no digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        PilotRecord expected = record;
        expected.campaignCounts = c.counts;
        s.host.type(c.keys);
        expectFinished(s, editCampaigns(record, s.console), c.beeps);
        EXPECT_EQ(record, expected);
    }
}

TEST(EditCampaigns, NextQuestionFollowsTheDigitAtOnceWithoutEcho) {
    struct Case {
        std::string keys;
        std::string_view promptRows;
        int beeps;
    };
    // The cursor stands after ten blanks that end each question, hence its different columns.
    // Those blanks also matter for Panama, whose text is two characters shorter than the Gulf War
    // one and would otherwise leave "9]" behind. In the third row an Enter typed after the 7
    // reaches the next question and beeps there.
    const std::vector<Case> cases = {
        {"", R"(
{w:How many Korea campaigns? [0-9]          }
cursor 22,42 hidden
)", 0},
        {"7", R"(
{w:How many Gulf War campaigns? [0-9]          }
cursor 22,45 hidden
)", 0},
        {"7<enter>", R"(
{w:How many Gulf War campaigns? [0-9]          }
cursor 22,45 hidden
)", 1},
        {"71", R"(
{w:How many Panama campaigns? [0-9]            }
cursor 22,43 hidden
)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        s.host.type(c.keys);
        EXPECT_THROW(editCampaigns(record, s.console), ScriptExhausted);
        EXPECT_TRUE(screenIs(s.screen(), test::promptAreaScreen(c.promptRows), programColours, Blanks::ByColour));
        EXPECT_EQ(s.host.beeps(), c.beeps);
    }
}

// Each key is read fresh: keys already waiting when an editor looks are dropped.
TEST(CounterEditors, KeysTypedAheadAreDropped) {
    struct Case {
        std::string editor;
        std::function<ResumePoint(PilotRecord&, Console&)> run;
        std::function<void(test::ScriptedHost&)> script;
        std::function<void(PilotRecord&)> change;
    };
    // The waiting keys are chosen to spoil the result if they were read. For rank, 3 with only the
    // plus counted gives 4; with the waiting minus and three pluses it would give 6.
    const std::vector<Case> cases = {
        {"rank", editRank, [](auto& h) { h.typeAhead("-").type("+").typeAhead("+++").type("<enter>"); },
         [](PilotRecord& r) { r.rank = 4; }},
        {"died", editDiedAndEjections,
         [](auto& h) { h.typeAhead("N").type("y").typeAhead("99").type("4").typeAhead("<enter>").type("<enter>"); },
         [](PilotRecord& r) { r.died = 1, r.ejections = 4; }},
        {"medals", editMedals,
         [](auto& h) {
             // A kept 8 would be stored by the Enter that follows, so all nine counts must come
             // out as 0.
             for (int i = 0; i < 9; ++i) h.typeAhead("8").type("<enter>");
         },
         [](PilotRecord& r) { r.medalCounts.fill(0); }},
        {"campaigns", editCampaigns,
         [](auto& h) { h.typeAhead("9").type("1").typeAhead("9").type("2").typeAhead("9").type("3"); },
         [](PilotRecord& r) { r.campaignCounts = {0, 1, 2, 3}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        test::ScreenSession s;
        PilotRecord record = startRecord();
        PilotRecord expected = record;
        c.change(expected);
        c.script(s.host);
        // Zero beeps means the dropped keys are discarded silently, not read and refused.
        expectFinished(s, c.run(record, s.console), 0);
        EXPECT_EQ(record, expected);
    }
}

}  // namespace
}  // namespace corvane
