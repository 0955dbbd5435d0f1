#pragma once

// How what a terminal sends becomes key texts, apart from the terminal
// library's own key codes. Pure, so the decoding is testable without a
// terminal.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "key_text.h"

namespace corvane {

// A character as the terminal library delivers it (a code point). Ctrl+@
// (NUL) is NUL and 3, as on the PC; DEL and Ctrl+H are Backspace; non-ASCII
// characters become their code page 437 byte. Nothing for characters that
// are no key: C1 controls and characters without a glyph.
std::optional<KeyText> keyTextForChar(char32_t ch);

// A key sequence that terminals send after ESC, and its key text.
struct EscapeKey {
    std::string_view afterEsc;
    KeyText key;
};
// The sequences of xterm, screen, rxvt and the Linux console for the cursor,
// editing and function keys, and the keypad in application mode.
std::span<const EscapeKey> escapeKeys();

// What followed an ESC that the terminal library did not take as a key:
// Alt+letter (ESC and the letter), or a sequence it does not know. Offer the
// characters that are already there, one by one, until `complete()`.
class EscapeSequence {
public:
    // False when `ch` does not belong to the sequence: it is a key of its own.
    bool add(char32_t ch);
    bool complete() const { return complete_; }
    // The key the sequence stands for: Esc when nothing followed, NUL and
    // the scan code for Alt+letter and Alt+digit, a known key sequence's key;
    // nothing for anything else, which is dropped.
    std::optional<KeyText> key() const;

private:
    std::u32string text_;
    bool complete_ = false;
};

}  // namespace corvane
