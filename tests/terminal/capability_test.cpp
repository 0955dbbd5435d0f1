// Terminfo strings parsed into forms, formatted back: the bytes are always
// tiparm's, with the padding dropped.
#include "terminal/capability.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "terminal/renderer_terminals.h"
#include "terminal/terminfo_entry.h"

#include <term.h>

namespace corvane::test {

namespace {

std::string viaTiparm(const std::string& text, int p1, int p2) {
    const char* s = tiparm(text.c_str(), p1, p2);
    return s == nullptr ? std::string() : withoutPadding(s);
}

void expectTiparmsBytes(const std::string& text, int p1, int p2) {
    const Capability c(text);
    const std::string bytes = c.bytes(p1, p2);
    EXPECT_EQ(bytes, viaTiparm(text, p1, p2)) << p1 << "," << p2;
    EXPECT_EQ(c.size(p1, p2), bytes.size()) << p1 << "," << p2;
    EXPECT_LE(c.leastSize(), bytes.size()) << p1 << "," << p2;
}

}  // namespace

TEST(Capability, HandMadeStringsTakeAFormOrGoToTiparm) {
    const std::string setaf256 = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    struct Row {
        std::string text;
        bool form;
        int p1, p2;
        std::string bytes;
    };
    const std::vector<Row> table = {
        {"\x1b[%i%p1%d;%p2%dH", true, 4, 9, "\x1b[5;10H"},
        {"\x1b[%p1%d;%p2%dH", true, 4, 9, "\x1b[4;9H"},
        {"\x1b&a%p2%dc%p1%dY", true, 7, 12, "\x1b&a12c7Y"},  // the parameters the other way round
        {"\x1b[%p1%02dC", true, 7, 0, "\x1b[07C"},
        {"\x1b[%p1%3dC", true, 7, 0, "\x1b[  7C"},
        {"\x1b[%p1%dC$<5>", true, 12, 0, "\x1b[12C"},
        {"\x1b[%i%p1%d%%", true, 7, 0, "\x1b[8%"},
        {"\x1b[%p1%d;%i%p1%dH", true, 3, 0, "\x1b[3;4H"},  // %i counts from where it stands
        {"$<50>", true, 0, 0, ""},
        {"\x1b[K", true, 0, 0, "\x1b[K"},
        {"\x1b=%p1%' '%+%c%p2%' '%+%c", false, 7, 12, "\x1b=',"},  // characters, not digits
        {"\x1b[%p1%xC", false, 26, 0, "\x1b[1aC"},
        // The colours of 256-colour terminals: a form for each range.
        {setaf256, true, 3, 0, "\x1b[33m"},
        {setaf256, true, 12, 0, "\x1b[94m"},
        {setaf256, true, 200, 0, "\x1b[38;5;200m"},
        {"\x1b[%?%p1%{8}%<%t3%p1%d%;m", true, 9, 0, "\x1b[m"},  // no else: nothing where it does not hold
        {"\x1b[%?%p1%{8}%>%t%p1%{8}%+%d%e%p1%2d%;;%p2%dm", true, 9, 4, "\x1b[17;4m"},
        {"\x1b[%?%p1%{8}%>%t%p1%{8}%+%d%e%p1%2d%;;%p2%dm", true, 3, 4, "\x1b[ 3;4m"},
        // Tested as a flag, and two conditionals: for tiparm.
        {"\x1b[0%?%p1%t;1%;m", false, 1, 0, "\x1b[0;1m"},
        {"%?%p1%{1}%=%t1%;%?%p2%{1}%=%t2%;", false, 1, 1, "12"},
        // tiparm adds one for the first %i only, and where no %p names a
        // parameter it takes the string for termcap's kind: for tiparm.
        {"\x1b[%i%i%p1%dC", false, 7, 0, "\x1b[8C"},
        {"\x1b[%{5}%i%dC", false, 7, 12, "\x1b[1C"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text);
        const Capability c(row.text);
        EXPECT_EQ(c.hasForm(), row.form);
        EXPECT_EQ(c.bytes(row.p1, row.p2), row.bytes);
        expectTiparmsBytes(row.text, row.p1, row.p2);
    }
    EXPECT_EQ(Capability("\x1b[%i%p1%d;%p2%dH").leastSize(), 6u);
    EXPECT_EQ(Capability("\x1b[%p1%3dC").leastSize(), 6u);
    EXPECT_EQ(Capability("\x1b=%p1%' '%+%c%p2%' '%+%c").leastSize(), 0u) << "for tiparm: no bound";
    EXPECT_FALSE(Capability().present());
    EXPECT_EQ(Capability().bytes(), "");
}

// Strings made at random of the pieces that forms are built from, most of
// them nonsense: wherever one takes a form, the form formats what tiparm
// does.
TEST(Capability, AnyFormOfPiecesAtRandomIsTiparmsBytes) {
    const std::vector<std::string> pieces = {"a",   "\x1b[", ";",      "%%", "$<5>", "%i", "%p1", "%p2",
                                             "%{0}", "%{8}", "%{300}", "%+", "%-",   "%<", "%>",  "%=",
                                             "%?",  "%t",   "%e",     "%;", "%d",   "%2d", "%02d"};
    std::mt19937 random(21);
    int forms = 0;
    for (int n = 0; n < 40000; ++n) {
        std::string text;
        for (auto length = 1 + random() % 12; length > 0; --length) text += pieces[random() % pieces.size()];
        if (!Capability(text).hasForm()) continue;
        ++forms;
        SCOPED_TRACE(text);
        for (int p1 : {0, 7, 8, 16, 200})
            for (int p2 : {0, 12}) expectTiparmsBytes(text, p1, p2);
    }
    // Enough of them take a form for the comparison to mean something.
    EXPECT_GT(forms, 2000);
}

// Every string of the entries of the terminal types the end-to-end tests
// run on: a form formats what tiparm does, and the moves, erases and colours
// all have one, so that choosing a move never formats a candidate and
// nothing on the way to the first screen needs tiparm.
TEST(Capability, TheFormsOfTheEndToEndTerminalsAreTiparmsBytes) {
    for (const char* term : {"xterm-256color", "xterm", "screen-256color", "tmux-256color", "linux", "ansi",
                             "rxvt-unicode", "vt220", "vt100", "alacritty"}) {
        SCOPED_TRACE(term);
        const TerminfoEntry entry = databaseEntryOf(term);
        for (const StringField& f : stringFields()) {
            const std::string& text = entry.*f.field;
            SCOPED_TRACE(f.name);
            const Capability c(text);
            if (!c.hasForm()) continue;
            for (int p1 : {0, 1, 9, 10, 79, 99, 100, 250})
                for (int p2 : {0, 9, 79, 120}) expectTiparmsBytes(text, p1, p2);
        }
        for (const std::string* move : {&entry.cup, &entry.home, &entry.cr, &entry.cuf, &entry.cuf1, &entry.cub,
                                        &entry.cub1, &entry.cuu, &entry.cuu1, &entry.cud, &entry.cud1, &entry.hpa,
                                        &entry.vpa, &entry.el, &entry.ech, &entry.setaf, &entry.setab, &entry.sgr0})
            EXPECT_TRUE(Capability(*move).hasForm()) << *move;
    }
}

}  // namespace corvane::test
