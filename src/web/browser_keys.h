#pragma once

// How a browser's keydown event becomes a key text: the same texts the other
// hosts give for the same keys. Pure, so the decoding is testable from
// made-up events.

#include <optional>
#include <string_view>

#include "console/key_text.h"

namespace corvane {

// What a keydown event says: its `key` (the character typed, or the key's
// name: "Enter", "ArrowLeft", "F1"), its `code` (the key's place on the
// keyboard: "KeyA", "Digit1"), the modifiers held, and whether text is
// selected on the page.
struct BrowserKey {
    std::string_view key;
    std::string_view code;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool textSelected = false;
};

// What the page does with the event: leave it to the browser, hand the
// editor a key text, or note the break request.
struct KeyDecision {
    enum class Kind { Browser, Key, Break };
    Kind kind = Kind::Browser;
    KeyText key;
};

// A character typed (with Shift, with AltGr, which browsers give as Ctrl and
// Alt, or with a Mac's Option) gives its key text (console/char_key.h); a
// character without a glyph is no key. Ctrl+H is Backspace. The break is
// Ctrl+C while no text is selected (with text selected it is the browser's
// Copy) and Ctrl+Break, which browsers name "Cancel", or "Pause" with Ctrl.
// Alt with a letter or a key of the number row gives NUL and the PC's scan
// code for it. A key without a character (arrows, F1-F12, Home ...) gives
// NUL and its PC scan code; with Shift, Ctrl or Alt it is no key, as on the
// other hosts. Every other combination with Ctrl or Meta (Cmd) is the
// browser's, and so is every event that is no key.
KeyDecision decideBrowserKey(const BrowserKey& event);

}  // namespace corvane
