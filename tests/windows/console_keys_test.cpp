// Key records, as the console delivers them, to the key texts the console
// hands out: the same texts the terminal host's tables give for the same
// keys (tests/terminal/key_reader_test.cpp).

#include "windows/console_keys.h"

#include <windows.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "console/key_text.h"
#include "support/valid_key_text.h"

namespace corvane {
namespace {

// Builds console key records by hand, passes them to keyTextFor and checks the key text, or the
// lack of one, that comes back. The constants name modifier sets, and record() packs them with a
// key code, a scan code and a character. The table compares exact texts by way of nameOf. The
// second test leaves open which text comes out and sweeps a grid of records for one that breaks
// the contract. Nothing is kept between records, so the order of rows does not matter.
constexpr DWORD shift = SHIFT_PRESSED;
constexpr DWORD ctrl = LEFT_CTRL_PRESSED;
constexpr DWORD alt = LEFT_ALT_PRESSED;
// Windows reports AltGr as the right Alt key together with a left Ctrl. The character tells it
// from a command key: AltGr+Q arrives with '@' and types it, while Ctrl+Alt+X arrives with
// character 0 and gives no key.
constexpr DWORD altGr = RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED;

// Key code and scan code are both WORD, so swapping them compiles without complaint. A character
// of 0 means that the key produced none, as for arrows and function keys.
KEY_EVENT_RECORD record(WORD vk, WORD scan, wchar_t ch, DWORD state = 0, bool down = true) {
    KEY_EVENT_RECORD k{};
    k.bKeyDown = down ? TRUE : FALSE;
    k.wRepeatCount = 1;
    k.wVirtualKeyCode = vk;
    k.wVirtualScanCode = scan;
    k.uChar.UnicodeChar = ch;
    k.dwControlKeyState = state;
    return k;
}

// Comparing names makes a failed row print readable keys. It relies on keyName giving no real key
// the name "no key".
std::string nameOf(const std::optional<KeyText>& key) { return key ? keyName(*key) : "no key"; }

// The rows fix which field decides. With Alt held the letter gives way to the scan code: Alt+q at
// 0x10 becomes extended key 16. Alt with a digit of the top row adds 118, so 1 at 0x02 gives 120
// and 0 at 0x0B gives 129. F1 keeps its scan code, 0x3B or 59, but F11 at 0x57 would be 87 and has
// to give 133.
TEST(ConsoleKeys, Table) {
    const struct {
        const char* name;
        KEY_EVENT_RECORD key;
        // std::nullopt means that the record must yield nothing, as for modifiers alone, halves of
        // surrogate pairs and the release of a letter.
        std::optional<KeyText> text;
    } cases[] = {
        {"a letter", record('A', 0x1E, L'a'), "a"},
        {"a capital", record('A', 0x1E, L'A', shift), "A"},
        {"a digit", record('1', 0x02, L'1'), "1"},
        {"a blank", record(VK_SPACE, 0x39, L' '), " "},
        {"Enter", record(VK_RETURN, 0x1C, L'\r'), keys::enter},
        {"the keypad's Enter", record(VK_RETURN, 0x1C, L'\r', ENHANCED_KEY), keys::enter},
        {"Ctrl+Enter", record(VK_RETURN, 0x1C, L'\n', ctrl), "\n"},
        {"Backspace", record(VK_BACK, 0x0E, L'\b'), keys::backspace},
        {"Ctrl+Backspace", record(VK_BACK, 0x0E, 0x7F, ctrl), keys::backspace},
        {"Ctrl+H", record('H', 0x23, L'\b', ctrl), keys::backspace},
        {"Tab", record(VK_TAB, 0x0F, L'\t'), "\t"},
        {"Shift+Tab", record(VK_TAB, 0x0F, L'\t', shift), extendedKey(15)},
        {"Esc as wine gives it", record(VK_ESCAPE, 0x01, 0), keys::escape},
        {"Esc as Windows gives it", record(VK_ESCAPE, 0x01, 0x1B), keys::escape},
        {"Ctrl+S is a key", record('S', 0x1F, 0x13, ctrl), "\x13"},
        {"Ctrl+Z is a key", record('Z', 0x2C, 0x1A, ctrl), "\x1a"},
        {"Ctrl+backslash is a key", record(VK_OEM_5, 0x2B, 0x1C, ctrl), "\x1c"},
        {"Ctrl+L reaches the host as itself", record('L', 0x26, L'\f', ctrl), "\f"},
        {"Ctrl+@", record('2', 0x03, 0, ctrl | shift), extendedKey(3)},
        {"Up", record(VK_UP, 0x48, 0, ENHANCED_KEY), extendedKey(scan::up)},
        {"Down", record(VK_DOWN, 0x50, 0, ENHANCED_KEY), extendedKey(scan::down)},
        {"Left", record(VK_LEFT, 0x4B, 0, ENHANCED_KEY), keys::left},
        {"Right", record(VK_RIGHT, 0x4D, 0, ENHANCED_KEY), extendedKey(scan::right)},
        {"Home", record(VK_HOME, 0x47, 0, ENHANCED_KEY), extendedKey(scan::home)},
        {"End", record(VK_END, 0x4F, 0, ENHANCED_KEY), extendedKey(scan::end)},
        {"PgUp", record(VK_PRIOR, 0x49, 0, ENHANCED_KEY), extendedKey(scan::pageUp)},
        {"PgDn", record(VK_NEXT, 0x51, 0, ENHANCED_KEY), extendedKey(scan::pageDown)},
        {"Insert", record(VK_INSERT, 0x52, 0, ENHANCED_KEY), extendedKey(scan::insert)},
        {"Delete", record(VK_DELETE, 0x53, 0, ENHANCED_KEY), extendedKey(scan::del)},
        {"the keypad's Home without NumLock", record(VK_HOME, 0x47, 0), extendedKey(scan::home)},
        {"the keypad's 7 with NumLock", record(VK_NUMPAD7, 0x47, L'7', NUMLOCK_ON), "7"},
        {"the keypad's centre without NumLock is no key", record(VK_CLEAR, 0x4C, 0), std::nullopt},
        {"an arrow from synthesized input, scan code 0", record(VK_UP, 0, 0), extendedKey(scan::up)},
        {"F1", record(VK_F1, 0x3B, 0), extendedKey(59)},
        {"F5", record(VK_F5, 0x3F, 0), extendedKey(63)},
        {"F10", record(VK_F10, 0x44, 0), extendedKey(68)},
        {"F11 by the PC's code, not its scan code", record(VK_F11, 0x57, 0), extendedKey(133)},
        {"F12", record(VK_F12, 0x58, 0), extendedKey(134)},
        {"Shift+F1 is no key", record(VK_F1, 0x3B, 0, shift), std::nullopt},
        {"Ctrl+Up is no key", record(VK_UP, 0x48, 0, ctrl | ENHANCED_KEY), std::nullopt},
        {"Alt+Up is no key", record(VK_UP, 0x48, 0, alt | ENHANCED_KEY), std::nullopt},
        {"Alt+q", record('Q', 0x10, L'q', alt), extendedKey(16)},
        {"Alt+A", record('A', 0x1E, L'A', alt | shift), extendedKey(30)},
        {"Alt+m from the right Alt key", record('M', 0x32, L'm', RIGHT_ALT_PRESSED), extendedKey(50)},
        {"Alt+1", record('1', 0x02, L'1', alt), extendedKey(120)},
        {"Alt+0", record('0', 0x0B, L'0', alt), extendedKey(129)},
        {"Alt+=", record(VK_OEM_PLUS, 0x0D, L'=', alt), extendedKey(131)},
        {"Alt+comma is no key", record(VK_OEM_COMMA, 0x33, L',', alt), std::nullopt},
        {"Alt+a digit of the keypad is no key", record(VK_NUMPAD2, 0x50, 0, alt | NUMLOCK_ON), std::nullopt},
        {"AltGr types its character", record('Q', 0x10, L'@', altGr), "@"},
        {"AltGr+E gives the euro sign, which has no glyph", record('E', 0x12, 0x20AC, altGr), std::nullopt},
        {"Ctrl+Alt+letter without a character is no key", record('X', 0x2D, 0, ctrl | alt), std::nullopt},
        {"a character of code page 437", record(0, 0, 0x00E9), "\x82"},
        {"sharp s", record(0, 0, 0x00DF), "\xe1"},
        {"a shade block", record(0, 0, 0x2591), "\xb0"},
        {"a character without a glyph is no key", record(0, 0, 0x4E2D), std::nullopt},
        {"a C1 control is no key", record(0, 0, 0x0085), std::nullopt},
        {"the first half of a character beyond U+FFFF", record(0, 0, 0xD83D), std::nullopt},
        {"its second half", record(0, 0, 0xDE00), std::nullopt},
        {"a key released", record('A', 0x1E, L'a', 0, false), std::nullopt},
        {"Alt released after Alt+0233 on the keypad", record(VK_MENU, 0x38, 0x00E9, 0, false), "\x82"},
        {"Alt released after nothing", record(VK_MENU, 0x38, 0, 0, false), std::nullopt},
        {"Shift alone", record(VK_SHIFT, 0x2A, 0, shift), std::nullopt},
        {"Ctrl alone", record(VK_CONTROL, 0x1D, 0, ctrl), std::nullopt},
        {"Alt alone", record(VK_MENU, 0x38, 0, alt), std::nullopt},
        {"the Windows key", record(VK_LWIN, 0x5B, 0, ENHANCED_KEY), std::nullopt},
        {"CapsLock", record(VK_CAPITAL, 0x3A, 0, CAPSLOCK_ON), std::nullopt},
        {"Pause, which the PC gives no code", record(VK_PAUSE, 0x45, 0), std::nullopt},
        {"a record of nothing", record(0, 0, 0), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(nameOf(keyTextFor(c.key)), nameOf(c.text)) << c.name;
}

// Whatever the record, the result is a key text the console contract allows.
TEST(ConsoleKeys, NeverGiveAnInvalidKeyText) {
    const DWORD states[] = {0, shift, ctrl, alt, altGr, ctrl | shift, alt | shift, ENHANCED_KEY | NUMLOCK_ON};
    // These sit on edges: no character, control codes, a C1 control, a lone surrogate, U+FFFF.
    // U+263A is the face code page 437 draws for byte 1, so a lookup by glyph alone would turn it
    // into a control code.
    const wchar_t chars[] = {0, 1, L'\b', 0x1B, L'a', 0x7F, 0x9B, 0xE9, 0x263A, 0xD800, 0xFFFF};
    // Virtual-key codes fit in a byte, so unassigned ones are covered too. With 8 states, 11
    // characters and both directions this makes 256 x 8 x 11 x 2 = 45056 records, many of which no
    // keyboard sends.
    for (int vk = 0; vk < 256; ++vk) {
        for (const DWORD state : states) {
            for (const wchar_t ch : chars) {
                for (const bool down : {true, false}) {
                    const auto key = keyTextFor(record(static_cast<WORD>(vk), 0, ch, state, down));
                    // No key is an acceptable answer here; that the right records do give a text
                    // is for the table to show.
                    if (!key) continue;
                    EXPECT_TRUE(test::validKeyText(*key)) << "vk " << vk << " state " << state << " ch " << int(ch);
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvane
