// The key decoding, without a terminal: what follows an ESC, as key texts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/key_text.h"
#include "support/valid_key_text.h"
#include "terminal/terminal_keys.h"

namespace corvane {
namespace {

using test::validKeyText;

struct Decoded {
    std::optional<KeyText> key;
    std::size_t taken = 0;  // characters the sequence took; the rest are keys of their own
};

Decoded decode(std::u32string_view afterEsc) {
    EscapeSequence sequence;
    Decoded d;
    for (const char32_t ch : afterEsc) {
        if (sequence.complete() || !sequence.add(ch)) break;
        ++d.taken;
    }
    d.key = sequence.key();
    return d;
}

TEST(EscapeSequence, AltLettersDigitsAndEsc) {
    const struct {
        std::u32string_view afterEsc;
        std::optional<KeyText> key;
        std::size_t taken;
    } cases[] = {
        {U"", keys::escape, 0},
        {U"a", extendedKey(30), 1},
        {U"Q", extendedKey(16), 1},
        {U"m", extendedKey(50), 1},
        {U"O", extendedKey(24), 1},  // Alt+O, nothing after it
        {U"1", extendedKey(120), 1},
        {U"0", extendedKey(129), 1},
        {U"=", extendedKey(131), 1},
        {U"ax", extendedKey(30), 1},
        {U"\x1b", keys::escape, 0},  // two Esc presses
        {U"\x1b[A", keys::escape, 0},
        {U",", std::nullopt, 1},
        {U"\u00E9", std::nullopt, 1},
        {U"[", std::nullopt, 1},  // Alt+[ or a cut-off sequence: no key
        {U"P", extendedKey(25), 1},  // Alt+P, though ESC P begins a DCS string
        {U"]", std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(c.afterEsc);
        EXPECT_EQ(d.key, c.key) << std::string(c.afterEsc.begin(), c.afterEsc.end());
        EXPECT_EQ(d.taken, c.taken) << std::string(c.afterEsc.begin(), c.afterEsc.end());
    }
}

TEST(EscapeSequence, TerminalKeySequences) {
    const struct {
        std::u32string_view afterEsc;
        std::optional<KeyText> key;
        std::size_t taken;
    } cases[] = {
        {U"[A", extendedKey(scan::up), 2},
        {U"OD", keys::left, 2},
        {U"[Dx", keys::left, 2},
        {U"[H", extendedKey(scan::home), 2},
        {U"[1~", extendedKey(scan::home), 3},
        {U"[4~", extendedKey(scan::end), 3},
        {U"[3~", extendedKey(scan::del), 3},
        {U"[6~", extendedKey(scan::pageDown), 3},
        {U"OP", extendedKey(59), 2},
        {U"[15~", extendedKey(63), 4},
        {U"[21~", extendedKey(68), 4},
        {U"[23~", extendedKey(133), 4},
        {U"[24~", extendedKey(134), 4},
        {U"[[A", extendedKey(59), 3},
        {U"[[E", extendedKey(63), 3},
        {U"[Z", extendedKey(15), 2},
        {U"Op", "0", 2},
        {U"Oy", "9", 2},
        {U"OM", keys::enter, 2},
        // Known forms with modifiers, and sequences that are no key: taken
        // whole and dropped, so none of their characters is typed.
        {U"[1;5A", std::nullopt, 5},
        {U"[200~abc", std::nullopt, 5},
        {U"[I", std::nullopt, 2},
        {U"[?1;2c", std::nullopt, 6},
        {U"Ox", "8", 2},
        {U"O\x01", extendedKey(24), 1},
        {U"[1\x1b", std::nullopt, 2},
        // rxvt's keys with Shift ($), Ctrl (^) and both (@), and its Shift
        // and Ctrl arrows: each ends at its last character and is dropped.
        {U"[2$x", std::nullopt, 3},
        {U"[7$1", std::nullopt, 3},
        {U"[24$;", std::nullopt, 4},
        {U"[11^x", std::nullopt, 4},
        {U"[23@x", std::nullopt, 4},
        {U"[ax", std::nullopt, 2},
        {U"Odx", std::nullopt, 2},
        // `$` as an intermediate byte: a mode report runs on to its final.
        {U"[4;2$yx", std::nullopt, 6},
        {U"[?1;2$yx", std::nullopt, 7},
        // What terminals send unasked, each taken to its end and dropped: a
        // device-attributes reply, a cursor-position report, focus out, SGR
        // and X10 mouse reports, the end of a paste.
        {U"[?64;1;2;6;17;18;21;22;28cx", std::nullopt, 26},
        {U"[24;80Rx", std::nullopt, 7},
        {U"[Ox", std::nullopt, 2},
        {U"[<0;112;35Mx", std::nullopt, 11},
        {U"[M !\u00ffx", std::nullopt, 5},
        {U"[201~x", std::nullopt, 5},
        // Control strings up to BEL or ST: OSC, DCS, APC, PM; an ESC that
        // is not ST is part of the string.
        {U"]0;a title\x07x", std::nullopt, 11},
        {U"]11;rgb:ffff/ffff/ffff\x1b\\x", std::nullopt, 24},
        {U"P1$r0m\x1b\\x", std::nullopt, 8},
        {U"_Gi=31;OK\x1b\\x", std::nullopt, 11},
        {U"^note\x07x", std::nullopt, 6},
        {U"]2;a\x1b[Ab\x07x", std::nullopt, 9},
    };
    for (const auto& c : cases) {
        const Decoded d = decode(c.afterEsc);
        EXPECT_EQ(d.key, c.key) << std::string(c.afterEsc.begin(), c.afterEsc.end());
        EXPECT_EQ(d.taken, c.taken) << std::string(c.afterEsc.begin(), c.afterEsc.end());
    }
}

// However long a sequence is, it ends where its form says and none of it is
// a key, not even a known key's text at its start.
TEST(EscapeSequence, ALongSequenceIsTakenToItsEndAndDropped) {
    const std::u32string digits(5000, U'1');
    const std::u32string cases[] = {
        U"[" + std::u32string(40, U'1') + U"~",
        U"[" + digits + U";" + digits + U"m",
        U"]0;" + digits + U"\x07",
        U"P" + digits + U"\x1b\\",
    };
    for (const std::u32string& text : cases) {
        const Decoded d = decode(text + U"x");
        EXPECT_EQ(d.key, std::nullopt) << text.size();
        EXPECT_EQ(d.taken, text.size());
    }
}

TEST(EscapeSequence, EveryTableEntryDecodesToItsKey) {
    for (const EscapeKey& k : escapeKeys()) {
        SCOPED_TRACE(std::string(k.afterEsc));
        ASSERT_TRUE(k.key.text());
        EXPECT_TRUE(validKeyText(*k.key.text()));
        const std::u32string text(k.afterEsc.begin(), k.afterEsc.end());
        const Decoded d = decode(text);
        EXPECT_EQ(d.key, k.key.text());
        EXPECT_EQ(d.taken, text.size());
    }
}

}  // namespace
}  // namespace corvane
