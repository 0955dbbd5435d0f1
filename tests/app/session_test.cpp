// Whole sessions in-process: the program on a scripted host, beside a
// roster in a temporary folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/failure_report.h"
#include "app/program.h"
#include "app/session_fixture.h"
#include "console/failure.h"
#include "roster/record_codec.h"
#include "support/screen_image.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using test::Blanks;
using test::Bytes;
using test::imageOf;
using test::inBrightWhite;
using test::inLightMagenta;
using test::inYellow;
using test::programColours;
using test::sameScreen;
using test::sampleRoster;
using test::savedMessage;
using test::screenIs;
using test::SessionTest;
using test::textAt;

// Rows 1-21 of the screen that shows record 0 of the sample roster, for the
// golden screens: the frame, the values and the command line.
constexpr std::string_view recordZero = R"(
                   {r:Corvane Editor }{w:version 1.1}
                        {w:Copyright 2026 Corvane authors}
          {w:Any game name here is a trademark of its respective owner.}


{y:1.  Record }{m: 0 }
{y:2.  Name }  {m:PilotA                                  }
{y:3.  Status } {m:*inactive*       }
{y:4.  Rank }   {m:2nd Lieutenant                          }
{y:5.  Score }  {m:        7}
{y:6.  Died?   }{m:No }{y:      Ejected: }{m: 0   }
{y:7.  Medals:}
{m: 0}{y: Purple Heart                        }{m: 1}{y:  Air Force Commendation}
{m: 2}{y: Air Medal                           }{m: 3}{y:  Meritorious Service Award}
{m: 4}{y: Distinguished Flying Cross          }{m: 5}{y:  Legion of Merit}
{m: 6}{y: Silver Star                         }{m: 7}{y:  Air Force Cross}
{m: 8}{y: Congressional Medal of Honor         }
{y:8. Campaign Medals:}
{m:1}{y: Korea                  }{m:2}{y: Gulf War               }{m:3}{y: Panama                 }

                        {c:[S]ave   [A]bort to DOS   [1-8] Edit}
)";

// The positions (from 1) of record n at which `a` and `b` differ, or of the
// file outside record n.
std::vector<int> changedPositions(const Bytes& a, const Bytes& b, int record) {
    std::vector<int> out;
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            const long inRecord = static_cast<long>(i) - 94L * record;
            out.push_back(inRecord >= 0 && inRecord < 94 ? static_cast<int>(inRecord + 1) : -static_cast<int>(i));
        }
    return out;
}

TEST_F(SessionTest, StartShowsRecordZeroAndConfirmedExitWritesNothing) {
    const Bytes before = sampleRoster();
    writeRoster(before);
    host.type("2NEWNAME<enter>").type("AY");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(host.closed());
    EXPECT_EQ(roster(), before);

    // The first screen waiting for a command: frame and record 0.
    EXPECT_TRUE(screenIs(host.presented().at(0), std::string{recordZero} + "cursor 22,1 hidden", programColours,
                         Blanks::ByColour));

    // The exit question stays on the last screen, and so does the unsaved edit.
    EXPECT_TRUE(textAt(screen(), 22, 1, "Have you saved?  Are you sure you wish to exit to DOS? "));
    EXPECT_TRUE(textAt(screen(), 7, 12, "NEWNAME "));
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(SessionTest, SaveWritesOnlyTheEditedFieldAndReloads) {
    const Bytes before = sampleRoster();
    writeRoster(before);
    host.type("2Zed<enter>").type("S").type("AY");
    EXPECT_EQ(run(), 0);

    const Bytes after = roster();
    std::vector<int> expected;
    for (int p = 2; p <= 36; ++p)
        if (after[p - 1] != before[p - 1]) expected.push_back(p);
    EXPECT_EQ(changedPositions(before, after, 0), expected);
    EXPECT_EQ(std::string(after.begin() + 1, after.begin() + 4), "Zed");
    EXPECT_TRUE(std::all_of(after.begin() + 4, after.begin() + 36, [](std::uint8_t b) { return b == 0; }));

    // The confirmation was shown during the pause, then cleared; about two seconds passed.
    bool confirmed = false;
    for (const Screen& s : host.presented())
        confirmed = confirmed || textAt(s, 22, 24, savedMessage);
    EXPECT_TRUE(confirmed);
    EXPECT_NEAR(host.sleptSeconds(), 2.0, 0.06);
    EXPECT_TRUE(textAt(screen(), 7, 12, "Zed" + std::string(37, ' ')));
}

TEST_F(SessionTest, DeclinedExitKeepsUnsavedChangesForALaterSave) {
    writeRoster(sampleRoster());
    host.type("51234<enter>").type("An").type("S").type("AY");
    EXPECT_EQ(run(), 0);
    const Bytes after = roster();
    EXPECT_EQ(after[70] + 256 * after[71] + 65536 * after[72], 1234);
}

TEST_F(SessionTest, DeclinedExitBlanksThePromptAreaWithoutRedrawing) {
    writeRoster(sampleRoster());
    host.type("A").type("x").type("N").type("AY");
    EXPECT_EQ(run(), 0);
    // Presented before the waits: command, exit answer, exit answer again, command, ...
    const auto& shots = host.presented();
    ASSERT_GE(shots.size(), 4u);
    EXPECT_TRUE(screenIs(shots[1],
                         std::string{recordZero} +
                             "{w:Have you saved?  Are you sure you wish to exit to DOS? }\n"
                             "cursor 23,1 hidden",
                         programColours, Blanks::ByColour));
    EXPECT_TRUE(sameScreen(imageOf(shots[2]), imageOf(shots[1]), programColours, Blanks::ByColour))
        << "a refused answer asks again over the same question";
    EXPECT_EQ(host.beeps(), 1);
    // The prompt area blanked in bright white looks as it did before the
    // question; the cursor stays where the blanking leaves it.
    test::ScreenImage before = imageOf(shots[0]);
    before.cursorRow = 23;
    before.cursorCol = 80;
    EXPECT_TRUE(sameScreen(imageOf(shots[3]), before, programColours));
}

TEST_F(SessionTest, RefusedCommandKeysBeepAndChangeNothing) {
    writeRoster(sampleRoster());
    const char* refused = "x0 9<enter><esc><up><f1><a-s>b";
    host.type(refused).type("aY");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.beeps(), static_cast<int>(parseKeys(refused).size()));
    const auto& shots = host.presented();
    for (std::size_t i = 1; i < parseKeys(refused).size(); ++i)
        EXPECT_TRUE(sameScreen(imageOf(shots[i]), imageOf(shots[0]), programColours, Blanks::ByColour)) << i;
}

TEST_F(SessionTest, BothCasesOfTheCommandLetters) {
    const Bytes before = sampleRoster();
    writeRoster(before);
    host.type("s").type("S").type("ay");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(roster(), before) << "saving an unedited record writes back the bytes it read";
}

TEST_F(SessionTest, KeysTypedDuringTheSavePauseAreDropped) {
    writeRoster(sampleRoster());
    // Were the "5" taken, the score question would eat the "A" and wait for more.
    host.type("S").typeAhead("5").type("AY");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host.keysLeft(), 0u);
}

TEST_F(SessionTest, ChoosingTheShownRecordAgainDropsUnsavedChanges) {
    writeRoster(sampleRoster());
    host.type("5999<enter>").type("10<enter>").type("AY");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(textAt(screen(), 10, 13, "        7"));
}

TEST_F(SessionTest, BreakAtTheCommandStepEndsAtTheNextKeyWithoutSaving) {
    const Bytes before = sampleRoster();
    writeRoster(before);
    host.type("2Lost<enter>").pressBreak().type("S");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(roster(), before);
    EXPECT_TRUE(host.closed());
}

TEST_F(SessionTest, BreakInsideALineQuestionEndsAtOnce) {
    const Bytes before = sampleRoster();
    writeRoster(before);
    host.type("2Lo").pressBreak().type("st<enter>S");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(roster(), before);
    EXPECT_EQ(host.keysLeft(), 4u) << "nothing typed after the break is read";
    EXPECT_TRUE(textAt(screen(), 22, 1, "Please name this pilot: [35 char max] Lo "));
}

// Failure starts: each ends on its failure screen, with status 1 and a line
// for standard error naming the file, the cause and the number, and leaves
// the roster as it was.
TEST_F(SessionTest, FailedStartsShowTheirFailureAndLeaveTheRosterAsItWas) {
    Bytes rankSeven = sampleRoster();
    rankSeven[37] = 7;
    Bytes sevenRecords = sampleRoster();
    sevenRecords.resize(736);
    struct Case {
        const char* what;
        std::optional<Bytes> file;  // none: there is no roster
        bool readOnly;
        const char* keys;
        std::string line;
        const test::Legend& colour;
        const char* screen;
    };
    const Case cases[] = {
        {"no roster", std::nullopt, false, "",
         "no roster (" + std::string(test::platformRosterName) + ") in " + fs::current_path().string() +
             ": file not found (error 53)",
         inYellow, R"(
File Not Found error, please check that the file  ROSTER.  exists
in the current directory.
cursor 3,1 shown
)"},
        {"an empty roster", Bytes{}, false, "", "ROSTER.: record shorter than 79 bytes (error 5)", inYellow, R"(
Error number  5  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 shown
)"},
        // The record is being drawn when its rank has no name.
        {"rank 7", rankSeven, false, "", "ROSTER.: the record's rank code has no name (7 or more) (error 4)",
         inLightMagenta, R"(
Error number  4  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 shown
)"},
        {"a read-only roster", sampleRoster(), true, "",
         "ROSTER.: {read-only} (error 75)", inYellow, R"(
Error number  75  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 shown
)"},
        // Chosen at the record question, after the editors' bright white is set.
        {"record 7 beyond a short file", sevenRecords, false, "17<enter>",
         "ROSTER.: record shorter than 79 bytes (error 5)", inBrightWhite, R"(
Error number  5  occurred in Corvane Editor.
Please correct and rerun.
cursor 3,1 shown
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::makeWritable("ROSTER.");
        fs::remove("ROSTER.");
        if (c.file) writeRoster(*c.file);
        if (c.readOnly) fs::permissions("ROSTER.", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        test::ScriptedHost host;
        host.type(c.keys);
        const ProgramOutcome outcome = runProgram(host, *files);
        EXPECT_EQ(outcome.exitStatus, 1);
        std::string line = c.line;
        if (line.starts_with("ROSTER.:")) line.replace(0, 7, rosterAsOpened());
        if (const auto at = line.find("{read-only}"); at != std::string::npos)
            line.replace(at, 11, failureCause(failure::accessRefused, test::platformReadOnlyMark));
        EXPECT_EQ(outcome.message, line);
        EXPECT_TRUE(host.closed());
        EXPECT_TRUE(screenIs(host.lastScreen(), c.screen, c.colour, Blanks::ByColour));
        if (c.file) {
            EXPECT_EQ(roster(), *c.file);
        } else {
            EXPECT_FALSE(fs::exists("ROSTER.")) << "a missing roster is never created";
        }
    }
}

}  // namespace
}  // namespace corvane
