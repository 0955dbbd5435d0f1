// The same short session under the terminals users have: 256 and 8 colours,
// with and without an alternate screen and application cursor keys, in a
// UTF-8 locale and in the C locale.

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "roster_fixture.h"
#include "screen_checks.h"
#include "terminal_session.h"

namespace corvane::e2e {
namespace {

struct TerminalKind {
    const char* term;
    const char* locale;
    bool eightColours;  // bright colours arrive as bold plus 0-7
};

void PrintTo(const TerminalKind& k, std::ostream* out) { *out << k.term << " " << k.locale; }

class TerminalKinds : public ::testing::TestWithParam<TerminalKind> {};

TEST_P(TerminalKinds, FrameEditSaveAndEnd) {
    const TerminalKind& kind = GetParam();
    TempDir dir;
    Bytes file = makeSampleRoster(dir.path());
    TerminalSession s(sessionIn(dir, kind.term, kind.locale));
    RecordFields r = decodeRecord(file, 0);
    ASSERT_TRUE(s.waitSettled("record 0 shown", recordShown(0, r)));
    EXPECT_TRUE(screenIs(s, awaitingCommandScreen(0, r)));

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
                                           TerminalKind{"linux", "C", true}),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                             std::string name = std::string(info.param.term) + "_" + info.param.locale;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace corvane::e2e
