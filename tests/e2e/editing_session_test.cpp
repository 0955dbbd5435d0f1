// A whole session as a user runs it: every field of record 0 changed through
// its editor and saved, then record 7, then the end. After each save the file
// must hold exactly the bytes of the record layout and nothing else changed.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/screen_picture.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

std::string rankLine(int rank) { return "Current rank: " + rankName(rank) + std::string(16, ' '); }

std::string medalQuestion(int index) {
    return std::string("How many ") + medalNames[static_cast<std::size_t>(index)] + "'s?" + std::string(20, ' ');
}

std::string campaignQuestion(int index) {
    return std::string("How many ") + campaignNames[static_cast<std::size_t>(index)] + " campaigns? [0-9]" +
           std::string(10, ' ');
}

// The count shown by the single-key count entry: writeNumber and a blank.
ScreenPredicate countShown(int column, int count) { return showsAt(22, column, numberText(count) + " "); }

class EditingSession : public ::testing::Test {
protected:
    void SetUp() override { file = makeSampleRoster(dir.path()); }

    TempDir dir;
    Bytes file;
};

TEST_F(EditingSession, EveryFieldOfRecordZeroThenRecordSevenSavedAndTheProgramEnds) {
    Bytes expected = file;
    TerminalSession s(sessionIn(dir));
    RecordFields r = decodeRecord(file, 0);
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, r)));

    // 2: the name, a line question; typing shows at the cursor behind the prompt.
    ASSERT_TRUE(press(s, "2", "the name question", allOf({showsAt(22, 1, nameQuestion), cursorAt(22, 39)})));
    EXPECT_TRUE(s.cursorVisible()) << "the cursor shows while a line is typed";
    s.send("Ada Quill");
    ASSERT_TRUE(s.waitUntil("the name echoed", allOf({showsAt(22, 39, "Ada Quill"), cursorAt(22, 48)})));
    r.name = "Ada Quill";
    ASSERT_TRUE(press(s, keys::enter, "the new name drawn", allOf({recordShown(0, r), promptAreaBlank()})));
    EXPECT_FALSE(s.cursorVisible());

    // 3: the status, legend on row 22 and question on row 23.
    ASSERT_TRUE(press(s, "3", "the status question",
                      allOf({showsAt(22, 1, statusLegend), showsAt(23, 1, statusQuestion), cursorAt(23, 31)})));
    writePictureIfAsked(s, "screen-editor.svg");
    s.send("3");
    ASSERT_TRUE(s.waitUntil("3 echoed", showsAt(23, 31, "3")));
    r.status = 3;
    ASSERT_TRUE(press(s, keys::enter, "Missing in Action", allOf({recordShown(0, r), promptAreaBlank()})));

    // 4: the rank, stepped one key at a time.
    const int rank = r.rank;
    ASSERT_TRUE(press(s, "4", "the rank editor", allOf({showsAt(22, 1, rankLine(rank)), showsAt(23, 1, rankHint)})));
    ASSERT_TRUE(press(s, "-", "one rank down", showsAt(22, 1, rankLine((rank + 6) % 7))));
    ASSERT_TRUE(press(s, "+", "back up", showsAt(22, 1, rankLine(rank))));
    ASSERT_TRUE(press(s, "=", "one rank up", showsAt(22, 1, rankLine((rank + 1) % 7))));
    r.rank = (rank + 1) % 7;
    ASSERT_TRUE(press(s, keys::enter, "the new rank drawn", allOf({recordShown(0, r), promptAreaBlank()})));

    // 5: the score, at the editor's upper limit.
    ASSERT_TRUE(press(s, "5", "the score question", allOf({showsAt(22, 1, scoreQuestion), cursorAt(22, 14)})));
    s.send("9999999");
    ASSERT_TRUE(s.waitUntil("the score echoed", showsAt(22, 14, "9999999")));
    r.score = 9999999;
    ASSERT_TRUE(press(s, keys::enter, "9 999 999", allOf({recordShown(0, r), promptAreaBlank()})));

    // 6: died, then the ejection count entered key by key.
    ASSERT_TRUE(press(s, "6", "the died question", showsAt(22, 1, diedQuestion)));
    ASSERT_TRUE(press(s, r.died ? "n" : "y", "the ejection question", showsAt(22, 1, ejectionQuestion)));
    r.died = !r.died;
    ASSERT_TRUE(press(s, "4", "count 4", countShown(45, 4)));
    ASSERT_TRUE(press(s, "2", "count 42", countShown(45, 42)));
    ASSERT_TRUE(press(s, keys::backspace, "count 4 again", countShown(45, 4)));
    ASSERT_TRUE(press(s, "2", "count 42 again", countShown(45, 42)));
    r.ejections = 42;
    ASSERT_TRUE(press(s, keys::enter, "died and ejections drawn", allOf({recordShown(0, r), promptAreaBlank()})));

    // 7: nine medal questions. "123" stops at 99; Enter alone stores 0.
    const std::vector<std::vector<std::pair<std::string, int>>> medalKeys = {
        {{"3", 3}}, {}, {{"1", 1}, {"2", 12}}, {{"1", 1}, {"2", 12}, {"3", 99}}, {{"0", 0}},
        {{"7", 7}}, {{"1", 1}, {"0", 10}}, {{"1", 1}}, {{"5", 5}},
    };
    ASSERT_TRUE(press(s, "7", "the first medal question", showsAt(22, 1, medalQuestion(0))));
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(medalNames[static_cast<std::size_t>(i)]);
        int count = 0;
        for (const auto& [key, shown] : medalKeys[static_cast<std::size_t>(i)]) {
            ASSERT_TRUE(press(s, key, "the count shown", countShown(42, shown)));
            count = shown;
        }
        r.medals[static_cast<std::size_t>(i)] = count;
        const ScreenPredicate next = i < 8 ? showsAt(22, 1, medalQuestion(i + 1))
                                           : allOf({recordShown(0, r), promptAreaBlank()});
        ASSERT_TRUE(press(s, keys::enter, "the next medal question or the record", next));
    }

    // 8: three campaign questions, one digit each.
    ASSERT_TRUE(press(s, "8", "the Korea question", showsAt(22, 1, campaignQuestion(0))));
    ASSERT_TRUE(press(s, "5", "the Gulf War question", showsAt(22, 1, campaignQuestion(1))));
    ASSERT_TRUE(press(s, "0", "the Panama question", showsAt(22, 1, campaignQuestion(2))));
    r.campaigns = {5, 0, 9};
    ASSERT_TRUE(press(s, "9", "the campaigns drawn", allOf({recordShown(0, r), promptAreaBlank()})));

    // Nothing reaches the file before the save.
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    ASSERT_TRUE(saveRecord(s));
    encodeRecord(expected, 0, r);
    EXPECT_TRUE(sameBytes(expected, readFile(dir.roster())));
    // The record is read back after the save: the name now ends in zero bytes.
    EXPECT_TRUE(screenIs(s, awaitingCommandScreen(0, decodeRecord(expected, 0))));

    // 1: another record, then an edit of it and a save.
    ASSERT_TRUE(press(s, "1", "the record question", allOf({showsAt(22, 1, recordQuestion), cursorAt(22, 54)})));
    s.send("7");
    ASSERT_TRUE(s.waitUntil("7 echoed", showsAt(22, 54, "7")));
    RecordFields r7 = decodeRecord(file, 7);
    ASSERT_TRUE(press(s, keys::enter, "record 7 shown", allOf({recordShown(7, r7), promptAreaBlank()})));
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    s.send("Zo Rider\r");
    r7.name = "Zo Rider";
    ASSERT_TRUE(s.waitSettled("the new name of record 7", allOf({recordShown(7, r7), promptAreaBlank()})));
    // An empty answer to the status question sets status 0.
    ASSERT_TRUE(press(s, "3", "the status question", showsAt(23, 1, statusQuestion)));
    r7.status = 0;
    ASSERT_TRUE(press(s, keys::enter, "*inactive*", allOf({recordShown(7, r7), promptAreaBlank()})));
    ASSERT_TRUE(saveRecord(s));
    encodeRecord(expected, 7, r7);
    EXPECT_TRUE(sameBytes(expected, readFile(dir.roster())));

    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
    // The cursor stays behind the exit question.
    EXPECT_TRUE(screenIs(s, exitedScreen(7, decodeRecord(expected, 7))));
    EXPECT_TRUE(sameBytes(expected, readFile(dir.roster())));
}

TEST_F(EditingSession, TwoSavesWithoutAnEditWriteTheSameBytes) {
    TerminalSession s(sessionIn(dir));
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, decodeRecord(file, 0))));
    ASSERT_TRUE(saveRecord(s));
    const Bytes first = readFile(dir.roster());
    ASSERT_TRUE(saveRecord(s));
    EXPECT_TRUE(sameBytes(first, readFile(dir.roster())));
    // The sample's name is shorter than the field: the field's zero bytes go back as they were.
    EXPECT_TRUE(sameBytes(file, first));
    ASSERT_TRUE(exitProgram(s));
}

}  // namespace
}  // namespace corvane::e2e
