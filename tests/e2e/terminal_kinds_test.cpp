// The same short session under the terminals users have: 256 and 8 colours,
// with and without an alternate screen and application cursor keys, in a
// UTF-8 locale and in the C locale; and on emulators whose entry the
// machine lacks, on the built-in description of their family.

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"
#include "support/pty/terminfo_stub.h"

namespace corvane::e2e {
namespace {

struct TerminalKind {
    const char* term;
    const char* locale;
    bool eightColours;  // bright colours arrive as bold plus 0-7
    bool hidesCursor = true;  // false: no civis, the hidden cursor shows where the model keeps it
    // The database's entry hidden: the program can only run on the built-in
    // description of the type's family.
    bool builtIn = false;
};

// A session in `dir` on this kind of terminal.
SessionOptions sessionOn(const TempDir& dir, const TerminalKind& kind) {
    SessionOptions options = sessionIn(dir, kind.term, kind.locale);
    if (kind.builtIn) {
        options.terminfo = dir.path() / "terminfo";
        pty::writeGenericEntries(options.terminfo, {kind.term});
    }
    return options;
}

// The screen as this terminal shows it: where it cannot hide the cursor, the
// cursor is seen in its place.
std::string asShownBy(const TerminalKind& kind, std::string screen) {
    const std::string hidden = " hidden";
    if (!kind.hidesCursor && screen.ends_with(hidden))
        screen.replace(screen.size() - hidden.size(), hidden.size(), " shown");
    return screen;
}

void PrintTo(const TerminalKind& k, std::ostream* out) {
    *out << k.term << " " << k.locale << (k.builtIn ? " built-in" : "");
}

class TerminalKinds : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(TerminalKinds, FrameEditSaveAndEnd) {
    const TerminalKind& kind = GetParam();
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    TerminalSession s(sessionOn(dir, kind));
    RecordFields r = decodeRecord(file, 0);
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, r)));
    EXPECT_TRUE(screenIs(s, asShownBy(kind, awaitingCommandScreen(0, r))));

    // How the terminal was told the title's light red (text colour 12).
    const Cell title = s.cell(1, 20);
    if (kind.eightColours) {
        EXPECT_EQ(title.ansiFg, 1) << "red";
        EXPECT_TRUE(title.bold) << "bright as bold";
    } else {
        EXPECT_EQ(title.ansiFg, 9) << "bright red";
        EXPECT_FALSE(title.bold);
    }

    // Editing keys as this terminal encodes them in the modes the program set.
    ASSERT_TRUE(press(s, "2", "the name question", showsAt(22, 1, nameQuestion)));
    s.send("Kim Valxy");
    ASSERT_TRUE(s.waitSettled("typed", showsAt(22, 39, "Kim Valxy")));
    s.sendKey(VTERM_KEY_BACKSPACE);
    ASSERT_TRUE(s.waitSettled("one erased", allOf({showsAt(22, 39, "Kim Valx "), cursorAt(22, 47)})));
    s.sendKey(VTERM_KEY_LEFT);
    ASSERT_TRUE(s.waitSettled("two erased", allOf({showsAt(22, 39, "Kim Val  "), cursorAt(22, 46)})));
    s.send("e\r");
    r.name = "Kim Vale";
    ASSERT_TRUE(s.waitSettled("the new name", allOf({recordShown(0, r), promptAreaBlank()})));

    ASSERT_TRUE(press(s, "4", "the rank editor", showsAt(23, 1, rankHint)));
    ASSERT_TRUE(press(s, "+", "one rank up", showsAt(22, 15, rankName((r.rank + 1) % 7))));
    r.rank = (r.rank + 1) % 7;
    ASSERT_TRUE(press(s, keys::enter, "the new rank", allOf({recordShown(0, r), promptAreaBlank()})));

    ASSERT_TRUE(saveRecord(s));
    encodeRecord(file, 0, r);
    EXPECT_TRUE(sameBytes(file, readFile(dir.roster())));

    ASSERT_TRUE(exitProgram(s));
    EXPECT_TRUE(terminalRestored(s));
    EXPECT_TRUE(screenIs(s, exitedScreen(0, decodeRecord(file, 0))));
}

INSTANTIATE_TEST_SUITE_P(E2e, TerminalKinds,
                         ::testing::Values(TerminalKind{"xterm-256color", "C.UTF-8", false},
                                           TerminalKind{"xterm-256color", "C", false},
                                           TerminalKind{"xterm", "C.UTF-8", true},
                                           TerminalKind{"xterm", "C", true},
                                           TerminalKind{"screen-256color", "C.UTF-8", false},
                                           TerminalKind{"screen-256color", "C", false},
                                           TerminalKind{"linux", "C.UTF-8", true},
                                           TerminalKind{"linux", "C", true},
                                           TerminalKind{"tmux-256color", "C.UTF-8", false},
                                           TerminalKind{"tmux-256color", "C", false},
                                           TerminalKind{"ansi", "C.UTF-8", true, false},
                                           TerminalKind{"ansi", "C", true, false},
                                           TerminalKind{"rxvt-unicode", "C.UTF-8", false},
                                           TerminalKind{"rxvt-unicode", "C", false},
                                           TerminalKind{"xterm-kitty", "C.UTF-8", false, true, true},
                                           TerminalKind{"xterm-kitty", "C", false, true, true},
                                           TerminalKind{"alacritty", "C.UTF-8", false, true, true},
                                           TerminalKind{"alacritty", "C", false, true, true},
                                           TerminalKind{"tmux-256color", "C.UTF-8", false, true, true},
                                           TerminalKind{"linux", "C", true, true, true}),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                             std::string name = std::string(info.param.term) + "_" + info.param.locale +
                                                (info.param.builtIn ? "_builtIn" : "");
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// The entry that hides the database's is what the kinds above rely on: a
// type that the database has, but of no family with a built-in entry, is
// then refused before anything is drawn.
TEST(BuiltInDescriptions, AHiddenEntryOfNoFamilyLeavesNoDescription) {
    TempDir dir;
    makeSampleRoster(dir.path());
    TerminalSession s(sessionOn(dir, TerminalKind{"ansi", "C.UTF-8", true, false, true}));
    ASSERT_TRUE(s.waitForExit());
    EXPECT_EQ(s.exitStatus(), 1);
    EXPECT_FALSE(s.altScreen());
    EXPECT_NE(s.output().find("\"ansi\""), std::string::npos) << s.output();
}

// Every row's text and the cursor of a session, for comparing terminals.
struct Shown {
    std::vector<std::string> rows;
    Position cursor;
    bool cursorVisible;
};

Shown shownBy(const TerminalSession& s) {
    Shown out{{}, s.cursor(), s.cursorVisible()};
    for (int r = 1; r <= s.rows(); ++r) out.rows.push_back(s.rowText(r));
    return out;
}

ScreenPredicate shows(const Shown& want) {
    return [want](const TerminalSession& s) {
        const Shown seen = shownBy(s);
        return seen.rows == want.rows && seen.cursorVisible == want.cursorVisible &&
               (!want.cursorVisible || (seen.cursor.row == want.cursor.row && seen.cursor.col == want.cursor.col));
    };
}

class MonochromeTerminal : public ::testing::TestWithParam<const char*> {};

// A vt220 has no colours: the same session shows the same text and cursor
// there as on a colour terminal.
TEST_P(MonochromeTerminal, ShowsTheTextAndCursorOfAColourTerminal) {
    TempDir colourDir;
    TempDir monoDir;
    Bytes file = makeSampleRoster(colourDir.path());
    makeSampleRoster(monoDir.path());
    RecordFields r = decodeRecord(file, 0);
    TerminalSession colour(sessionIn(colourDir, "xterm-256color", GetParam()));
    TerminalSession mono(sessionIn(monoDir, "vt220", GetParam()));
    const auto step = [&](std::string_view keys, std::string_view what, const ScreenPredicate& state) {
        colour.send(keys);
        mono.send(keys);
        auto settled = colour.waitSettled(what, state);
        if (!settled) return settled;
        return mono.waitSettled(what, shows(shownBy(colour)));
    };
    ASSERT_TRUE(step("", "record 0 shown", allOf({recordShown(0, r), awaitingCommand()})));
    ASSERT_TRUE(step("2", "the name question", showsAt(22, 1, nameQuestion)));
    ASSERT_TRUE(step("Kim Valx", "typed", showsAt(22, 39, "Kim Valx")));
    ASSERT_TRUE(step(keys::backspace, "one erased", showsAt(22, 39, "Kim Val ")));
    r.name = "Kim Vale";
    ASSERT_TRUE(step("e\r", "the new name", allOf({recordShown(0, r), promptAreaBlank()})));
    ASSERT_TRUE(step("A", "the exit question", showsAt(22, 1, exitQuestion)));
    colour.send("Y");
    mono.send("Y");
    ASSERT_TRUE(colour.waitForExit());
    ASSERT_TRUE(mono.waitForExit());
    EXPECT_EQ(mono.exitStatus(), 0);
    EXPECT_TRUE(terminalRestored(mono));
    EXPECT_TRUE(shows(shownBy(colour))(mono)) << "the last screen\n" << mono.dump() << colour.dump();
}

INSTANTIATE_TEST_SUITE_P(E2e, MonochromeTerminal, ::testing::Values("C.UTF-8", "C"),
                         [](const auto& info) { return std::string(info.param[1] == '\0' ? "C" : "Utf8"); });

}  // namespace
}  // namespace corvane::e2e
