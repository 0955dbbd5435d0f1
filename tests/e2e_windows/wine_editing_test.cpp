// A whole session of corvane.exe under wine as a user runs it in a console:
// the record screen in its colours, every editor once, keys refused with
// the beep, a save checked byte by byte in the file, another record, the
// end that leaves the last screen and gives the console back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_windows/wine_fixture.h"

namespace corvane::wine {
namespace {

using e2e::NotationRow;

std::string question(std::string_view text) { return NotationRow().at(1, 'w', text).text(); }

TEST_F(SampleRoster, EveryEditorOnceASaveAnotherRecordAndTheEnd) {
    WineSession& s = *session;
    Bytes expected = file;
    RecordFields r = record;

    // Keys that are no command: one beep each, nothing changes.
    ASSERT_TRUE(s.pressRefused("x"));
    ASSERT_TRUE(s.pressRefused("\x1bOP"));  // F1

    // 2: the name, typed with its editing keys: Backspace, Left, Esc.
    ASSERT_TRUE(s.press("2", "the name question",
                        screenEquals(screenWith(0, r, {question(e2e::nameQuestion)}, "cursor 22,39 shown"))));
    s.send("xyz");
    ASSERT_TRUE(s.waitUntil("xyz", showsAt(22, 39, "xyz")));
    ASSERT_TRUE(s.press("\x1b", "Esc erases the line", allOf({showsAt(22, 39, "   "), cursorAt(22, 39)})));
    s.send("Adaz");
    ASSERT_TRUE(s.waitUntil("Adaz", showsAt(22, 39, "Adaz")));
    ASSERT_TRUE(s.press("\x7f", "Backspace erases one", allOf({showsAt(22, 39, "Ada "), cursorAt(22, 42)})));
    s.send(" Quilx");
    ASSERT_TRUE(s.waitUntil("Ada Quilx", showsAt(22, 39, "Ada Quilx")));
    ASSERT_TRUE(s.press("\x1b[D", "Left erases one", allOf({showsAt(22, 39, "Ada Quil "), cursorAt(22, 47)})));
    s.send("l");
    ASSERT_TRUE(s.waitUntil("Ada Quill", showsAt(22, 39, "Ada Quill")));
    r.name = "Ada Quill";
    ASSERT_TRUE(s.press("\r", "the new name", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // 3: the status.
    ASSERT_TRUE(s.press("3", "the status question", showsAt(23, 1, e2e::statusQuestion)));
    r.status = 3;
    ASSERT_TRUE(s.press("3\r", "Missing in Action", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // 4: the rank, a step down, two up.
    ASSERT_TRUE(s.press("4", "the rank editor", showsAt(23, 1, e2e::rankHint)));
    ASSERT_TRUE(s.press("-", "one down", showsAt(22, 15, e2e::rankName((r.rank + 6) % 7))));
    ASSERT_TRUE(s.press("+", "back", showsAt(22, 15, e2e::rankName(r.rank))));
    ASSERT_TRUE(s.press("=", "one up", showsAt(22, 15, e2e::rankName((r.rank + 1) % 7))));
    r.rank = (r.rank + 1) % 7;
    ASSERT_TRUE(s.press("\r", "the new rank", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // 5: the score at its limit.
    ASSERT_TRUE(s.press("5", "the score question", allOf({showsAt(22, 1, e2e::scoreQuestion), cursorAt(22, 14)})));
    r.score = 9999999;
    ASSERT_TRUE(s.press("9999999\r", "9 999 999", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // 6: died, then the ejections key by key; Up is refused there.
    ASSERT_TRUE(s.press("6", "the died question", showsAt(22, 1, e2e::diedQuestion)));
    ASSERT_TRUE(s.press(r.died ? "n" : "y", "the ejection question", showsAt(22, 1, e2e::ejectionQuestion)));
    r.died = !r.died;
    ASSERT_TRUE(s.press("4", "count 4", showsAt(22, 45, " 4 ")));
    ASSERT_TRUE(s.pressRefused("\x1b[A"));
    ASSERT_TRUE(s.press("2", "count 42", showsAt(22, 45, " 42 ")));
    ASSERT_TRUE(s.press("\x7f", "count 4 again", showsAt(22, 45, " 4  ")));
    ASSERT_TRUE(s.press("7", "count 47", showsAt(22, 45, " 47 ")));
    r.ejections = 47;
    ASSERT_TRUE(s.press("\r", "died and ejections", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // 7: the nine medals, a key at a time (keys typed ahead are dropped);
    // Enter alone keeps 0.
    ASSERT_TRUE(s.press("7", "the first medal question", showsAt(22, 1, "How many Purple Heart's?")));
    const std::vector<std::string> medalKeys = {"3", "", "12", "", "", "", "7", "", "5"};
    for (std::size_t i = 0; i < medalKeys.size(); ++i) {
        SCOPED_TRACE(e2e::medalNames[i]);
        std::string typed;
        for (const char key : medalKeys[i]) {
            typed += key;
            ASSERT_TRUE(s.press(std::string(1, key), "the count", showsAt(22, 42, " " + typed + " ")));
        }
        r.medals[i] = typed.empty() ? 0 : std::stoi(typed);
        const ImagePredicate next = i + 1 < medalKeys.size()
                                        ? showsAt(22, 1, std::string("How many ") + e2e::medalNames[i + 1] + "'s?")
                                        : screenEquals(e2e::awaitingCommandScreen(0, r));
        ASSERT_TRUE(s.press("\r", "the next medal or the record", next));
    }

    // 8: the three campaigns, one digit each.
    ASSERT_TRUE(s.press("8", "the Korea question", showsAt(22, 1, "How many Korea campaigns? [0-9]")));
    ASSERT_TRUE(s.press("5", "the Gulf War question", showsAt(22, 1, "How many Gulf War campaigns? [0-9]")));
    ASSERT_TRUE(s.press("0", "the Panama question", showsAt(22, 1, "How many Panama campaigns? [0-9]")));
    r.campaigns = {5, 0, 9};
    ASSERT_TRUE(s.press("9", "the campaigns", screenEquals(e2e::awaitingCommandScreen(0, r))));

    // Nothing reaches the file before the save; the save writes exactly the
    // record's bytes and reads them back.
    EXPECT_TRUE(e2e::sameBytes(file, e2e::readFile(rosterIn(dir))));
    ASSERT_TRUE(s.press("S", "the save message", showsAt(22, 24, e2e::savedMessage)));
    encodeRecord(expected, 0, r);
    ASSERT_TRUE(s.waitForScreen("record 0 read back after the pause",
                                e2e::awaitingCommandScreen(0, e2e::decodeRecord(expected, 0))));
    EXPECT_TRUE(e2e::sameBytes(expected, e2e::readFile(rosterIn(dir))));

    // 1: record 7, unchanged, from the file.
    ASSERT_TRUE(s.press("1", "the record question", allOf({showsAt(22, 1, e2e::recordQuestion), cursorAt(22, 54)})));
    const RecordFields r7 = e2e::decodeRecord(file, 7);
    ASSERT_TRUE(s.press("7\r", "record 7", screenEquals(e2e::awaitingCommandScreen(7, r7))));

    // The end: the last screen stays, the console is given back.
    ASSERT_TRUE(s.press("A", "the exit question", showsAt(22, 1, e2e::exitQuestion)));
    s.send("Y");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_TRUE(test::screenIs(s.screen(), e2e::exitedScreen(7, r7), test::programColours));
    const ConsoleState after = s.state();
    EXPECT_EQ(after.inputMode, s.inputModeBefore()) << "the input mode as it was";
    EXPECT_EQ(after.cursorSize, s.cursorSizeBefore());
    EXPECT_TRUE(after.cursorVisible);
    EXPECT_TRUE(e2e::sameBytes(expected, e2e::readFile(rosterIn(dir))));
}

}  // namespace
}  // namespace corvane::wine
