// The terminal's description: what it decides from the database's entries,
// and the built-in entries that stand in where the database has none.
#include "terminal/terminal_description.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/built_in_entries.h"
#include "terminal/renderer_terminals.h"
#include "terminal/terminal_keys.h"

namespace corvane::test {

// The entries come from the machine's terminfo database, so each terminal in the table must be
// installed there: databaseEntryOf throws for one that is not, and the test fails.
TEST(TerminalDescription, DecidedFromTheDatabase) {
    struct Row {
        const char* term;
        ColourDepth colours;
        bool standard;
        bool bce;
        bool xenl;
    };
    const Row table[] = {
        {"xterm-256color", ColourDepth::Sixteen, true, true, true},
        {"xterm", ColourDepth::Eight, true, true, true},
        {"linux", ColourDepth::Eight, true, true, true},
        {"tmux-256color", ColourDepth::Sixteen, true, false, true},
        {"rxvt-unicode", ColourDepth::Sixteen, false, true, true},
        {"ansi", ColourDepth::Eight, true, false, false},
        {"vt220", ColourDepth::None, true, false, true},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.term);
        const TerminalDescription d = describe(databaseEntryOf(row.term), row.term);
        EXPECT_EQ(d.colours, row.colours);
        EXPECT_EQ(d.standardSgr, row.standard);
        EXPECT_EQ(d.bce, row.bce);
        // Each of these terminals has automatic margins. What differs is xenl: ansi alone lacks it
        // and so wraps as soon as the last column is written.
        EXPECT_TRUE(d.am);
        EXPECT_EQ(d.xenl, row.xenl);
        EXPECT_TRUE(d.cup.present());
        // The string_view makes this compare the characters; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(d.linuxConsole, std::string_view(row.term) == "linux");
    }
    const TerminalDescription xterm = describe(databaseEntryOf("xterm-256color"), "xterm-256color");
    EXPECT_EQ(xterm.smcup.bytes(), "\x1b[?1049h\x1b[22;0;0t");
    // The index is the terminal's own colour number: 9 is 8 + 1, bright red, sent as 90 + 1. By
    // the DOS numbers 9 would be bright blue, which is 94.
    EXPECT_EQ(xterm.foregrounds[9], "\x1b[91m");
    EXPECT_TRUE(xterm.sgr0EndsLineDrawing && xterm.cursorByDectcem);
    EXPECT_FALSE(describe(databaseEntryOf("linux"), "linux").smcup.present());
    // vt220's rmacs has padding; its sgr0 ends the set all the same.
    EXPECT_TRUE(describe(databaseEntryOf("vt220"), "vt220").sgr0EndsLineDrawing);
    // rxvt's colours are sent as its setaf says.
    EXPECT_EQ(describe(databaseEntryOf("rxvt-unicode"), "rxvt-unicode").foregrounds[9], "\x1b[38;5;9m");
}

// Each built-in entry is what Debian's terminfo database holds for its
// family (ncurses-base), string by string.
TEST(TerminalDescription, TheBuiltInEntriesAreTheDatabasesForTheirFamilies) {
    for (const char* family : {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt100", "vt220"}) {
        SCOPED_TRACE(family);
        // A family's name has to lead to itself, otherwise the entry fetched next would be another
        // family's and every comparison after it would mislead.
        ASSERT_EQ(builtInFamily(family), family);
        const std::optional<TerminfoEntry> entry = builtInEntry(family);
        // An ASSERT, because the entry is dereferenced on the next line.
        ASSERT_TRUE(entry);
        const TerminfoEntry& builtIn = *entry;
        const TerminfoEntry database = databaseEntryOf(family);
        // The table holds pointers to members, so one loop goes through all the listed strings and
        // a failure names the capability that differs. The flags are done the same way.
        for (const StringField& f : stringFields()) EXPECT_EQ(builtIn.*f.field, database.*f.field) << f.name;
        for (const FlagField& f : flagFields()) EXPECT_EQ(builtIn.*f.field, database.*f.field) << f.name;
        EXPECT_EQ(builtIn.colors, database.colors);
        // Both lengths are checked before the loop indexes the two key lists together; a shorter
        // list would otherwise be read past its end.
        ASSERT_EQ(builtIn.keys.size(), keyCapabilities().size());
        ASSERT_EQ(database.keys.size(), keyCapabilities().size());
        for (std::size_t i = 0; i < keyCapabilities().size(); ++i)
            EXPECT_EQ(builtIn.keys[i], database.keys[i]) << keyCapabilities()[i].name;
        // Comes last, after the comparisons that name what differs: it is there for a difference
        // in a member that the tables above do not list.
        EXPECT_TRUE(builtIn == database);
    }
}

TEST(TerminalDescription, ABuiltInEntryIsChosenByTheFamilyOfTheTermName) {
    // No value means that no built-in entry stands in for the name. The near misses show that a
    // shared beginning is not enough: "xterm-kitty" belongs to xterm, but "xtermish" and "footing"
    // belong to nothing. "screen.xterm-256color" goes by what stands before the dot, not by the
    // xterm name after it.
    const struct {
        const char* term;
        std::optional<std::string_view> family;
    } table[] = {
        {"xterm-kitty", "xterm-256color"},   {"alacritty", "xterm-256color"},     {"foot", "xterm-256color"},
        {"foot-extra", "xterm-256color"},    {"xterm-ghostty", "xterm-256color"}, {"ghostty", "xterm-256color"},
        {"wezterm", "xterm-256color"},       {"contour", "xterm-256color"},       {"xterm", "xterm-256color"},
        {"konsole-256color", "xterm-256color"},
        {"tmux", "tmux-256color"},           {"tmux-direct", "tmux-256color"},
        {"screen", "screen-256color"},       {"screen.xterm-256color", "screen-256color"},
        {"linux", "linux"},                  {"linux-16color", "linux"},
        {"vt100", "vt100"},                  {"vt100-am", "vt100"},               {"vt220", "vt220"},
        {"dumb", std::nullopt},              {"nosuchterm", std::nullopt},        {"xtermish", std::nullopt},
        {"vt52", std::nullopt},              {"footing", std::nullopt},           {"", std::nullopt},
    };
    // The optionals are compared whole, so a family found where none is expected, or the reverse,
    // is an ordinary failed check and nothing empty is dereferenced.
    for (const auto& row : table) EXPECT_EQ(builtInFamily(row.term), row.family) << row.term;
}

// The key reader gets the entry's key strings that start with ESC.
TEST(TerminalDescription, KeyStringsComeFromTheEntry) {
    const TerminalDescription d = describe(*builtInEntry("linux"), "linux");
    // Keys are stored without their leading ESC, so the strings looked for leave it out too: F1 on
    // the Linux console sends ESC [ [ A and is found as "[[A".
    const auto has = [&d](std::string_view afterEsc) {
        for (const KeyString& k : d.keys)
            if (k.afterEsc == afterEsc) return true;
        return false;
    };
    EXPECT_TRUE(has("[[A")) << "F1";
    // Shift+Tab is ESC followed by a tab here, which leaves the tab alone as the stored string.
    EXPECT_TRUE(has("\t")) << "Shift+Tab";
    // Backspace (DEL) is a character of its own, and no key string is a lone ESC.
    EXPECT_EQ(d.keys.size(), 24u);
    // A string that was only ESC would be stored as empty, and could not be told from the Escape
    // key itself.
    for (const KeyString& k : d.keys) EXPECT_FALSE(k.afterEsc.empty());
}

}  // namespace corvane::test
