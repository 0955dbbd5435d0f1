#include "windows/console_keys.h"

#include "console/char_key.h"

namespace corvane {

namespace {

constexpr DWORD ctrlKeys = LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED;
constexpr DWORD altKeys = LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED;

// The number row's keys by virtual key, in the order of their Alt scan codes.
int numberRowIndex(WORD vk) {
    if (vk >= '1' && vk <= '9') return vk - '1';
    if (vk == '0') return 9;
    if (vk == VK_OEM_MINUS) return 10;
    if (vk == VK_OEM_PLUS) return 11;
    return -1;
}

// The PC's scan code for a key that has no character.
std::uint8_t scanCodeOf(WORD vk) {
    switch (vk) {
        case VK_UP: return scan::up;
        case VK_DOWN: return scan::down;
        case VK_LEFT: return scan::left;
        case VK_RIGHT: return scan::right;
        case VK_HOME: return scan::home;
        case VK_END: return scan::end;
        case VK_PRIOR: return scan::pageUp;
        case VK_NEXT: return scan::pageDown;
        case VK_INSERT: return scan::insert;
        case VK_DELETE: return scan::del;
        default: break;
    }
    if (vk >= VK_F1 && vk <= VK_F12) return scan::function(vk - VK_F1 + 1);
    return 0;
}

}  // namespace

std::optional<KeyText> keyTextFor(const KEY_EVENT_RECORD& key) {
    const WORD vk = key.wVirtualKeyCode;
    const wchar_t ch = key.uChar.UnicodeChar;
    // Typing Alt+0233 on the keypad brings é with the Alt key's release.
    if (!key.bKeyDown) return vk == VK_MENU && ch != 0 ? keyTextForChar(ch) : std::nullopt;
    if (isModifierKey(vk)) return std::nullopt;
    if (vk == VK_ESCAPE) return keys::escape;

    const DWORD state = key.dwControlKeyState;
    const bool ctrl = (state & ctrlKeys) != 0;
    const bool alt = (state & altKeys) != 0;
    if (alt && !ctrl) {
        if (vk >= 'A' && vk <= 'Z') return extendedKey(scan::altLetter(static_cast<char>(vk)));
        if (const int at = numberRowIndex(vk); at >= 0) {
            return extendedKey(scan::altNumberRow(at));
        }
        return std::nullopt;
    }
    if (ch != 0) {
        if (vk == VK_TAB && (state & SHIFT_PRESSED) != 0) return extendedKey(scan::shiftTab);
        // Each half of a character beyond U+FFFF comes alone; none has a glyph.
        if (ch >= 0xD800 && ch <= 0xDFFF) return std::nullopt;
        return keyTextForChar(ch);
    }
    if (ctrl && vk == '2') return keyTextForChar(0);
    if ((state & (ctrlKeys | SHIFT_PRESSED)) != 0) return std::nullopt;
    if (const std::uint8_t code = scanCodeOf(vk); code != 0) return extendedKey(code);
    return std::nullopt;
}

bool isModifierKey(WORD vk) {
    switch (vk) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU:
        case VK_LSHIFT: case VK_RSHIFT: case VK_LCONTROL: case VK_RCONTROL: case VK_LMENU: case VK_RMENU:
        case VK_LWIN: case VK_RWIN: case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

}  // namespace corvane
