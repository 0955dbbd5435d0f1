/*
 * Draws a program state on an emulated console and checks the resulting cells, colours and cursor
 * one by one. The fixture covers the screen with dots first. Each test then edits the state, draws
 * it, and compares either the full screen with a golden picture or one row with its expected text.
 * In the pictures each run carries a colour letter: y is the dots' colour and m the values'
 * colour. Nothing clears the screen between two drawings in one test, so several tests rely on
 * what an earlier drawing left behind.
 */
#include "screen/record_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/screen_image.h"
#include "support/screen_session.h"

namespace corvane {
namespace {

using test::Blanks;
using test::programColours;
using test::rowOf;
using test::rowText;
using test::screenIs;
using test::textAt;

// The two colours must differ: a cell's colour tells whether the view wrote it, even where the
// character alone would not.
constexpr Colour fillColour{14, 0};
constexpr Colour valueColour{13, 0};

// Rows 1-23 are first filled with dots in yellow, so a test sees every cell
// the view writes and every cell it leaves alone.
class RecordViewTest : public ::testing::Test {
protected:
    RecordViewTest() {
        console.setColour(fillColour.fg, fillColour.bg);
        for (int row = 1; row <= 23; ++row) {
            // Columns 1 to 79 are filled, the same span that the golden rows and the single-row
            // comparisons cover.
            console.moveCursor(row, 1);
            console.writeText(std::string(79, '.'));
        }
        // This is neither the dots' colour nor the values' colour, so a value drawn before the
        // view chooses its own colour would show up as a mismatch.
        console.setColour(15, 0);
    }

    // Draws the state as it stands at the call, over whatever the screen holds. A second call
    // therefore tests how the view overwrites its own earlier output.
    void draw() { drawRecord(state, console); }
    const Screen& screen() const { return session.screen(); }

    // Must stay declared before console, because members are initialised in declaration order and
    // the reference is bound to a part of this object.
    test::ScreenSession session;
    Console& console = session.console;
    ProgramState state;
};

// The base record for the tests. Its counts are tied to the golden tail below, so a test that
// changes them can't use that tail.
ProgramState sampleState() {
    ProgramState s;
    s.recordIndex = 3;
    s.record.pilotName = "Maverick";
    s.record.status = 1;
    s.record.rank = 2;
    s.record.score = 12345;
    // Any test that keeps 1 here expects "Yes" on row 11; 0 gives "No " with a blank that covers
    // the third letter.
    s.record.died = 1;
    s.record.ejections = 12;
    // The counts go in pairs from row 13, the first at column 1 and the second at column 40. Index
    // 3 (99) is thus on row 14 at column 40, and index 8 (5) stands alone on row 17. The values
    // mix one digit, two digits and zero to show the right alignment in two columns.
    s.record.medalCounts = {7, 10, 0, 99, 1, 2, 3, 4, 5};
    // The view draws entries 1 to 3, at columns 1, 26 and 51 of row 19. Entry 0 has no place on
    // the screen, so the tail shows 4, 0 and 9.
    s.record.campaignCounts = {0, 4, 0, 9};
    return s;
}

// Rows 12-23 as the view draws the sample record's counts and the command
// line over the dots, and the cursor where it leaves it: the tail of the
// golden screens below, which give rows 1-11.
constexpr std::string_view sampleCountsAndCommand = R"({y:...............................................................................}
{m: 7}{y:.....................................}{m:10}{y:......................................}
{m: 0}{y:.....................................}{m:99}{y:......................................}
{m: 1}{y:.....................................}{m: 2}{y:......................................}
{m: 3}{y:.....................................}{m: 4}{y:......................................}
{m: 5}{y:.............................................................................}
{y:...............................................................................}
{m:4}{y:........................}{m:0}{y:........................}{m:9}{y:............................}
{y:...............................................................................}
{y:........................}{c:[S]ave   [A]bort to DOS   [1-8] Edit}{y:...................}
{y:...............................................................................}
{y:...............................................................................}
cursor 22,1 hidden
)";

// The base case: the golden screen gives every row from 1 to 23, so a value one column off fails
// twice, once where it landed and once where dots remain.
TEST_F(RecordViewTest, DrawsEachValueInItsPlaceAndTouchesNothingElse) {
    state = sampleState();
    draw();
    EXPECT_TRUE(screenIs(screen(), R"(
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...........}{m: 3 }{y:.................................................................}
{y:...........}{m:Maverick                                }{y:............................}
{y:............}{m:*active*         }{y:..................................................}
{y:............}{m:Captain                                 }{y:...........................}
{y:............}{m:   12 345}{y:..........................................................}
{y:............}{m:Yes}{y:...............}{m: 12  }{y:............................................}
)" + std::string{sampleCountsAndCommand},
                         programColours, Blanks::ByColour));
    // The values are drawn in another colour, so this holds only if the draw runs through to the
    // command line and sets the colour again afterwards.
    EXPECT_EQ(screen().colour(), (Colour{15, 0}));
}

// Codes 0 to 4 have texts of their own, and 5 and 255 stand for the codes beyond them. Each text
// is padded to 17 columns, so it fills columns 13 to 29 whatever was there.
TEST_F(RecordViewTest, StatusCodesShowTheirSeventeenColumnText) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "*inactive*       "}, {1, "*active*         "}, {2, "Retired          "},
        {3, "Missing in Action"}, {4, "Killed in Action "}, {5, "***unknown***    "},
        {255, "***unknown***    "},
    };
    state = sampleState();
    state.record.status = 3;  // the one text without a trailing blank, to be covered by the others
    draw();
    // The cases share one screen, so each text is drawn over the previous one and must erase it
    // completely.
    for (const auto& [code, shown] : cases) {
        SCOPED_TRACE("status " + std::to_string(code));
        // 255 fits in sixteen bits and stays positive through the cast.
        state.record.status = static_cast<std::int16_t>(code);
        draw();
        // Comparing the whole row also proves that columns 1 to 12 and 30 to 79 still hold their
        // dots.
        EXPECT_EQ(rowText(screen(), 8, 1, 79), rowOf('.', {{13, shown}}));
    }
}

// The mask is nine columns wide, 13 to 21, with a blank between groups of three digits: 12345
// becomes three blanks and "12 345". 9999999 is the largest score that fits. 16777215 loses its
// grouping and is written as a percent sign, eight digits and a blank, ten columns in all, so it
// reaches column 22.
TEST_F(RecordViewTest, ScoreFillsTheMaskFromTheRightAndOverflowsAsPercent) {
    // Ascending, so each drawing is checked against untouched dots beside the
    // mask; the eight-digit score a file can hold takes one column more.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "        0"},       {7, "        7"},       {12345, "   12 345"},
        {1234567, "1 234 567"}, {9999999, "9 999 999"}, {16777215, "%16777215 "},
    };
    state = sampleState();
    // The overflowing score has to stay last: it replaces the dot in column 22, and a nine-column
    // score drawn after it would not bring that dot back.
    for (const auto& [score, shown] : cases) {
        SCOPED_TRACE("score " + std::to_string(score));
        state.record.score = score;
        draw();
        EXPECT_EQ(rowText(screen(), 10, 1, 79), rowOf('.', {{13, shown}}));
    }
}

// Draws long values first and short ones on top, then expects a screen with no trace of the first
// drawing. This holds because each field is padded to a fixed width.
TEST_F(RecordViewTest, ShorterValuesCoverLongerOnesDrawnBefore) {
    state = sampleState();
    state.record.pilotName = std::string(35, 'W');
    state.record.rank = 4;  // "Lieutenant Colonel"
    state.record.status = 3;
    state.record.score = 1234567;
    state.record.died = 1;
    // Three digits, so the single 5 drawn later has to blank the cells to its right as well.
    state.record.ejections = 123;
    draw();
    state.record.ejections = 5;
    state.record.pilotName = "Al";
    // "Captain" must cover the 18 letters of the earlier rank, which its padding to 40 columns
    // does.
    state.record.rank = 2;
    state.record.status = 1;
    state.record.score = 5;
    state.record.died = 0;
    draw();
    // The counts are the same in both drawings, so the shared tail still applies.
    EXPECT_TRUE(screenIs(screen(), R"(
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...........}{m: 3 }{y:.................................................................}
{y:...........}{m:Al                                      }{y:............................}
{y:............}{m:*active*         }{y:..................................................}
{y:............}{m:Captain                                 }{y:...........................}
{y:............}{m:        5}{y:..........................................................}
{y:............}{m:No }{y:...............}{m: 5   }{y:............................................}
)" + std::string{sampleCountsAndCommand},
                         programColours, Blanks::ByColour));
}

// The field spans columns 12 to 51. A name shorter than 40 bytes is filled up with blanks: 35
// bytes get five, and "Jo" gets 38.
TEST_F(RecordViewTest, NameFieldIsFortyColumnsWhateverItHolds) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        // As loaded: five letters and the field's 30 zero bytes, shown blank.
        {std::string("Viper") + std::string(30, '\0'), "Viper" + std::string(35, ' ')},
        // As typed: 35 characters, the longest the editor takes.
        {std::string(35, 'x'), std::string(35, 'x') + "     "},
        {"Jo", "Jo" + std::string(38, ' ')},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE("name of " + std::to_string(name.size()) + " bytes");
        // Only the state starts afresh for each case. The screen keeps the previous name, so "Jo"
        // also has to cover the 35 letters before it.
        state = sampleState();
        state.record.pilotName = name;
        draw();
        EXPECT_EQ(rowText(screen(), 7, 1, 79), rowOf('.', {{12, shown}}));
        // The text comparison can't tell a painted blank from another blank, so this checks that
        // the padding and the zero bytes carry the value colour too.
        EXPECT_TRUE(test::rowHasColour(screen(), 7, 12, 51, valueColour));
    }
}

TEST_F(RecordViewTest, NameBytesGoOutAsTheyAre) {
    // High bytes are cells of their own; control code 11 sends the cursor
    // home, so the rest of the name lands on row 1, and the next value is
    // still in its place because every step places the cursor itself.
    state = sampleState();
    // The hex escape ends before the M because M is no hex digit. Two high bytes, one control
    // byte, three letters and 29 zeros make 35 bytes.
    state.record.pilotName = std::string("\xC9\xCD\x0bMig") + std::string(29, '\0');
    // The golden first row depends on this length: 29 zero bytes and five blanks of padding follow
    // "Mig", which makes 34 blank cells, columns 4 to 37. A wrong length would make the comparison
    // below meaningless, so the test stops here.
    ASSERT_EQ(state.record.pilotName.size(), 35u);
    draw();
    EXPECT_TRUE(screenIs(screen(), R"(
{m:Mig                                  }{y:..........................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...........}{m: 3 }{y:.................................................................}
{y:...........}{m:╔═}{y:..................................................................}
{y:............}{m:*active*         }{y:..................................................}
{y:............}{m:Captain                                 }{y:...........................}
{y:............}{m:   12 345}{y:..........................................................}
{y:............}{m:Yes}{y:...............}{m: 12  }{y:............................................}
)" + std::string{sampleCountsAndCommand},
                         programColours, Blanks::ByColour));
}

// 6 is the highest rank with a name; the next test shows that 7 has none. The 17 letters and 23
// blanks again make 40 columns.
TEST_F(RecordViewTest, RankNamesAreDrawnToTheEndOfTheTable) {
    state = sampleState();
    state.record.rank = 6;
    draw();
    EXPECT_EQ(rowText(screen(), 9, 1, 79), rowOf('.', {{13, "Brigadier General" + std::string(23, ' ')}}));
}

// An unnamed rank ends the drawing with a Failure and undoes nothing: the rows already drawn stay,
// and those from the rank on are untouched.
TEST_F(RecordViewTest, RankWithoutANameFailsAfterTheStatusLine) {
    state = sampleState();
    state.record.rank = 7;
    // Caught by hand because the failure's number matters, not just its type. If nothing is
    // thrown, FAIL leaves the test at once and the screen is not compared.
    try {
        draw();
        FAIL() << "rank 7 was drawn";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), failure::noSuchName);
    }
    // The picture ends with the cursor at row 9, column 13, where the rank would start, so the
    // view places the cursor before it looks for the name.
    EXPECT_TRUE(screenIs(screen(), R"(
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...........}{m: 3 }{y:.................................................................}
{y:...........}{m:Maverick                                }{y:............................}
{y:............}{m:*active*         }{y:..................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
{y:...............................................................................}
cursor 9,13 hidden
)",
                         programColours, Blanks::ByColour));
    EXPECT_EQ(screen().colour(), valueColour) << "the command line's colours were never set";
}

// Counts too wide for their field start with a percent sign and run on to the right over the
// legend.
TEST_F(RecordViewTest, LargeCountsFromAFileCoverTheLegendBesideThem) {
    // The frame's legend names, as far as these counts reach.
    console.setColour(14, 0);
    // The legend text takes columns 4 to 15, right where an overflowing count in column 1 will
    // reach.
    console.moveCursor(13, 4);
    console.writeText("Purple Heart");
    console.moveCursor(19, 3);
    console.writeText("Korea");
    console.moveCursor(19, 28);
    console.writeText("Gulf War");
    state = sampleState();
    // 150 doesn't fit two columns, so it becomes "%150 " in columns 1 to 5 and hides the first two
    // letters of the name that starts at column 4.
    state.record.medalCounts[0] = 150;
    // Entry 1 has a single column here, so 12 becomes "%12 " and covers columns 1 to 4, while 4
    // and 0 fit and leave their surroundings alone.
    state.record.campaignCounts = {0, 12, 4, 0};
    draw();
    // The 10 at column 40 is the sample's second count and shows that the overflow doesn't shift
    // its neighbour.
    EXPECT_EQ(rowText(screen(), 13, 1, 79), rowOf('.', {{1, "%150 rple Heart"}, {40, "10"}}));
    EXPECT_EQ(rowText(screen(), 19, 1, 79), rowOf('.', {{1, "%12 rea"}, {26, "4"}, {28, "Gulf War"}, {51, "0"}}));
    // A legend name redrawn by the view could have the same letters, so only the unchanged colour
    // proves that it was left alone.
    EXPECT_TRUE(test::rowHasColour(screen(), 19, 28, 35, fillColour)) << "the legend name is not drawn again";
}

}  // namespace
}  // namespace corvane
