// Keys as a terminal sends them: the break key, keys typed ahead, the editing
// keys of a line question, keys that are refused, rxvt's keys with Shift and
// 8-bit introducers.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/sample_session.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {
namespace {

class Keys : public SampleRosterSession {};

struct BreakWindow {
    const char* name;
    int rows;
    int cols;
};

void PrintTo(const BreakWindow& w, std::ostream* out) { *out << w.name; }

class BreakAtTheCommandStep : public SampleRosterSession, public ::testing::WithParamInterface<BreakWindow> {};

// The break request waits for the next key, at any size: in a window too
// small, which refuses every key, that key is pressed all the same. The next
// key is a save; the break comes first and it is not acted on.
TEST_P(BreakAtTheCommandStep, CtrlCEndsAtTheNextKeyWithoutSaving) {
    TerminalSession& s = *session;
    const bool fits = GetParam().rows == 25;
    ASSERT_TRUE(editName(s, record, "Unsaved"));
    if (!fits) {
        s.resize(GetParam().rows, GetParam().cols);
        ASSERT_TRUE(s.waitSettled("the size notice", showsAt(GetParam().rows, 1, "Needs a window of at least")));
    }
    s.send(keys::ctrlC);
    s.settle(300ms);
    EXPECT_TRUE(s.running()) << "the break request waits for the next key\n" << s.dump();
    const int bells = s.bells();
    s.send("S");
    ASSERT_TRUE(s.waitForExit(2s));
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_EQ(s.bells(), bells) << "the key ends the program, unrefused";
    EXPECT_FALSE(s.showsAt(22, 24, savedMessage)) << s.dump();
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    EXPECT_TRUE(terminalRestored(s));
    if (fits) {
        EXPECT_TRUE(screenIs(s, screenText(recordRows(0, record), "cursor 22,1 shown"))) << "the last screen stays";
    }
}

INSTANTIATE_TEST_SUITE_P(E2e, BreakAtTheCommandStep,
                         ::testing::Values(BreakWindow{"FullWindow", 25, 80}, BreakWindow{"TooSmallWindow", 20, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, CtrlCInsideALineQuestionEndsAtOnce) {
    TerminalSession& s = *session;
    ASSERT_TRUE(editName(s, record, "Unsaved"));
    ASSERT_TRUE(press(s, "5", "the score question", showsAt(22, 1, scoreQuestion)));
    s.send("12");
    ASSERT_TRUE(s.waitUntil("12 echoed", showsAt(22, 14, "12")));
    s.send(keys::ctrlC);
    ASSERT_TRUE(s.waitForExit(2s));
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(s.showsAt(22, 1, std::string(scoreQuestion) + "12")) << "the last screen stays\n" << s.dump();
}

TEST_F(Keys, KeysTypedDuringThePauseAfterASaveAreDropped) {
    TerminalSession& s = *session;
    ASSERT_TRUE(press(s, "S", "the save message", showsAt(22, 24, savedMessage)));
    // Together these keys would be noticed if they were kept: A opens the exit question, 2 is no
    // answer to it, and y confirms it and ends the program. If only the 2 got through, the name
    // question would be on the screen.
    s.send("A");
    s.send("2");
    s.send("y");
    ASSERT_TRUE(s.waitSettled("the prompt area blank after the pause", awaitingCommand(), 300ms, 6s));
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(screenIs(s, awaitingCommandScreen(0, record)));
    // Still waiting for a command, and it takes one.
    ASSERT_TRUE(exitProgram(s));
    // A save did take place, but of an unedited record, so it must reproduce the bytes that were
    // there before.
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

TEST_F(Keys, BackspaceCtrlHLeftArrowAndEscEditTheTypedLine) {
    TerminalSession& s = *session;
    ASSERT_TRUE(press(s, "2", "the name question", allOf({showsAt(22, 1, nameQuestion), cursorAt(22, 39)})));
    // The answer starts at column 39, and the cursor stands just behind it: "Abcde" puts it at 39
    // + 5 = 44. The five blanks after the text show that erased characters are gone from the
    // screen, which is enough for the Esc step below, where four characters vanish at once.
    const auto typed = [](const std::string& text) {
        const int end = 39 + static_cast<int>(text.size());
        return allOf({showsAt(22, 39, text + "     "), cursorAt(22, end)});
    };
    s.send("Abcdef");
    ASSERT_TRUE(s.waitSettled("Abcdef", typed("Abcdef")));
    ASSERT_TRUE(press(s, keys::backspace, "DEL erases one", typed("Abcde")));
    ASSERT_TRUE(press(s, keys::ctrlH, "Ctrl+H erases one", typed("Abcd")));
    ASSERT_TRUE(press(s, keys::leftCsi, "ESC [ D erases one", typed("Abc")));
    ASSERT_TRUE(press(s, keys::leftSs3, "ESC O D erases one", typed("Ab")));
    // The two sequences above are fixed; this one is whatever the emulated terminal itself
    // produces for Left.
    ASSERT_TRUE(press(s, s.keyBytes(VTERM_KEY_LEFT), "the terminal's own Left erases one", typed("A")));
    s.send("xyz");
    ASSERT_TRUE(s.waitSettled("Axyz", typed("Axyz")));
    ASSERT_TRUE(press(s, keys::esc, "Esc erases the line", typed("")));
    const int bells = s.bells();
    ASSERT_TRUE(press(s, keys::backspace, "Backspace on an empty line does nothing", typed("")));
    EXPECT_EQ(s.bells(), bells);
    s.send("Zed\r");
    record.name = "Zed";
    ASSERT_TRUE(s.waitSettled("the name Zed", allOf({recordShown(0, record), promptAreaBlank()})));
    ASSERT_TRUE(saveRecord(s));
    // Patches the bytes loaded at the start, so the comparison covers the whole roster: the new
    // name with its zero padding, and every byte the save had to leave alone.
    encodeRecord(file, 0, record);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
    ASSERT_TRUE(exitProgram(s));
}

// A terminal in bracketed-paste mode (left on by a shell) marks a paste:
// the markers go, the text between them is typed.
TEST_F(Keys, APasteBetweenPasteMarkersIsTypedWithoutTheMarkers) {
    TerminalSession& s = *session;
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    // The \r comes after the end marker, so it is a typed Enter that closes the question and not
    // part of the pasted text.
    s.send("\x1b[200~Sky Pilot\x1b[201~\r");
    record.name = "Sky Pilot";
    ASSERT_TRUE(s.waitSettled("the pasted name", allOf({recordShown(0, record), promptAreaBlank()})));
    // A marker handled as refused keys would have beeped, even if the name came out right.
    EXPECT_EQ(s.bells(), 0);
    ASSERT_TRUE(exitProgram(s));
}

TEST_F(Keys, KeysThatAreNoCommandBeepAndChangeNothing) {
    TerminalSession& s = *session;
    struct Refused {
        const char* name;
        std::string bytes;
    };
    // Ctrl+H edits a line question, but at the command step it is refused like the rest.
    const std::vector<Refused> refused = {
        {"0", "0"},         {"9", "9"},           {"x", "x"},         {"Enter", keys::enter},
        {"Esc", keys::esc}, {"Up CSI", keys::upCsi}, {"Up SS3", keys::upSs3}, {"F1", keys::f1},
        {"F5", keys::f5},   {"Ctrl+H", keys::ctrlH},
    };
    // Taken once, before the loop, so that each key is compared with the same starting picture and
    // small changes cannot add up unseen.
    const test::ScreenImage screen = s.image();
    for (const Refused& key : refused) {
        SCOPED_TRACE(key.name);
        const int bells = s.bells();
        ASSERT_TRUE(pressRefused(s, key.bytes));
        // Arrow and function keys arrive as several bytes. Read byte by byte, one such key could
        // beep more than once, or its last letter could be taken for a command.
        EXPECT_EQ(s.bells(), bells + 1) << "one beep for one key";
        EXPECT_TRUE(test::sameScreen(s.image(), screen, test::programColours));
    }
    ASSERT_TRUE(exitProgram(s));
}

TEST_F(Keys, TheExitQuestionRefusesOtherKeysAndCanBeDeclined) {
    TerminalSession& s = *session;
    ASSERT_TRUE(editName(s, record, "Kept Edit"));
    ASSERT_TRUE(press(s, "a", "the exit question", showsAt(22, 1, exitQuestion)));
    ASSERT_TRUE(pressRefused(s, "x"));
    ASSERT_TRUE(pressRefused(s, keys::enter));
    EXPECT_TRUE(s.showsAt(22, 1, exitQuestion)) << s.dump();
    ASSERT_TRUE(press(s, "n", "the question gone", promptAreaBlank()));
    EXPECT_TRUE(screenIs(s, awaitingCommandScreen(0, record))) << "the unsaved edit is still shown";
    ASSERT_TRUE(press(s, "A", "the exit question again", showsAt(22, 1, exitQuestion)));
    s.send("y");
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster()))) << "nothing is saved on the way out";
}

TEST_F(Keys, SingleKeyEditorsRefuseArrowsAndCountEntryRefusesLetters) {
    TerminalSession& s = *session;
    const std::string rankLine = "Current rank: " + rankName(record.rank);
    ASSERT_TRUE(press(s, "4", "the rank editor", showsAt(22, 1, rankLine)));
    ASSERT_TRUE(pressRefused(s, s.keyBytes(VTERM_KEY_UP)));
    ASSERT_TRUE(pressRefused(s, keys::upCsi));
    EXPECT_TRUE(s.showsAt(22, 1, rankLine)) << s.dump();
    // `record` is not changed beforehand: Enter leaves the rank editor with the old rank.
    ASSERT_TRUE(press(s, keys::enter, "the rank unchanged", allOf({recordShown(0, record), promptAreaBlank()})));

    ASSERT_TRUE(press(s, "6", "the died question", showsAt(22, 1, diedQuestion)));
    ASSERT_TRUE(pressRefused(s, keys::enter));
    ASSERT_TRUE(press(s, "N", "the ejection question", showsAt(22, 1, ejectionQuestion)));
    // The count is shown in a four-column field from column 45. Taking back its only digit returns
    // it to 0, not to blanks.
    ASSERT_TRUE(press(s, "7", "count 7", showsAt(22, 45, " 7  ")));
    ASSERT_TRUE(pressRefused(s, "q"));
    ASSERT_TRUE(pressRefused(s, s.keyBytes(VTERM_KEY_LEFT)));
    EXPECT_TRUE(s.showsAt(22, 45, " 7  ")) << s.dump();
    ASSERT_TRUE(press(s, keys::ctrlH, "Ctrl+H takes the digit back", showsAt(22, 45, " 0  ")));
    // The answers given were N for died and a count brought back to 0, whatever the sample record
    // held before.
    record.died = false;
    record.ejections = 0;
    ASSERT_TRUE(press(s, keys::enter, "ejections 0", allOf({recordShown(0, record), promptAreaBlank()})));
    ASSERT_TRUE(exitProgram(s));
}

// rxvt in the C locale: a key with Shift (ESC [ 7 $) is no key, and the key
// typed after it arrives; keys with an 8-bit introducer (0x9B for ESC [,
// 0x8F for ESC O) are the keys of their 7-bit forms, as the locale's
// character set has no character there.
TEST(RxvtKeys, ShiftKeysEndAtTheirDollarAndEightBitIntroducersAreKeysInTheCLocale) {
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    RecordFields record = decodeRecord(file, 0);
    TerminalSession s(sessionIn(dir, "rxvt-unicode", "C"));
    ASSERT_TRUE(s.waitSettled("record 0 shown", allOf({recordShown(0, record), awaitingCommand()})));
    ASSERT_TRUE(press(s, "\x1b[7$2", "the name question after Shift+Home", showsAt(22, 1, nameQuestion)));
    const auto typed = [](const std::string& text) { return showsAt(22, 39, text + "  "); };
    s.send("Abcd");
    ASSERT_TRUE(s.waitSettled("Abcd", typed("Abcd")));
    ASSERT_TRUE(press(s, "\x9b" "D", "Left as 8-bit CSI erases one", typed("Abc")));
    ASSERT_TRUE(press(s, "\x8f" "D", "Left as 8-bit SS3 erases one", typed("Ab")));
    // Shift+Insert in 8 bits and Shift+Delete in 7, each with a letter after.
    s.send("\x9b" "2$z\x1b[3$y\r");
    record.name = "Abzy";
    ASSERT_TRUE(s.waitSettled("the name Abzy", allOf({recordShown(0, record), promptAreaBlank()})));
    EXPECT_EQ(s.bells(), 0) << "no key refused";
    ASSERT_TRUE(saveRecord(s));
    encodeRecord(file, 0, record);
    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));
}

}  // namespace
}  // namespace corvane::e2e
