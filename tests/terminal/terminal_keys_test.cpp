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
    };
    for (const auto& c : cases) {
        const Decoded d = decode(c.afterEsc);
        EXPECT_EQ(d.key, c.key) << std::string(c.afterEsc.begin(), c.afterEsc.end());
        EXPECT_EQ(d.taken, c.taken) << std::string(c.afterEsc.begin(), c.afterEsc.end());
    }
}

TEST(EscapeSequence, OverlongSequenceEndsAndIsDropped) {
    const std::u32string junk = U"[" + std::u32string(40, U'1') + U"~";
    const Decoded d = decode(junk);
    EXPECT_EQ(d.key, std::nullopt);
    EXPECT_LE(d.taken, 16u);
}

TEST(EscapeSequence, EveryTableEntryDecodesToItsKey) {
    for (const EscapeKey& k : escapeKeys()) {
        SCOPED_TRACE(std::string(k.afterEsc));
        EXPECT_TRUE(validKeyText(k.key));
        const std::u32string text(k.afterEsc.begin(), k.afterEsc.end());
        const Decoded d = decode(text);
        EXPECT_EQ(d.key, k.key);
        EXPECT_EQ(d.taken, text.size());
    }
}

}  // namespace
}  // namespace corvane
