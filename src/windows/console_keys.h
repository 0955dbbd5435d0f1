#pragma once

// How the console's key records become key texts: the same texts the
// terminal host gives for the same keys. Pure, so the decoding is testable
// from made-up records.

#include <windows.h>

#include <optional>

#include "console/key_text.h"

namespace corvane {

// The key text of one key record, or nothing for a record that is no key:
// a key released (except Alt let go after an Alt+keypad code, which brings
// the character so typed), Shift, Ctrl, Alt and the other modifiers on their
// own, a half of a character outside the 16-bit range, a key the console
// contract has no text for.
//
// A key with a character gives the character's key text (console/char_key.h);
// Esc is decoded by its virtual key, since consoles give it with or without
// its character; Shift+Tab is NUL and 15. Alt (without Ctrl: Ctrl+Alt is
// AltGr, which types characters) with a letter or a key of the number row
// gives NUL and the PC's scan code for it, as a terminal's ESC and the
// letter does; other Alt combinations are no key. A key without a
// character gives NUL and its PC scan code, chosen by its virtual key (not
// the record's scan code, which synthesized input leaves 0), F11 and F12 as
// the PC's 133 and 134; with Shift, Ctrl or Alt it is no key, as the same
// keys with modifiers are on a terminal. Ctrl+@ (Ctrl+2) is NUL and 3.
std::optional<KeyText> keyTextFor(const KEY_EVENT_RECORD& key);

// Shift, Ctrl, Alt, the Windows keys and the lock keys: no key on their own.
bool isModifierKey(WORD virtualKey);

}  // namespace corvane
