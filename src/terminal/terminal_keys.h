#pragma once

// How what a terminal sends becomes key texts: characters (as the locale
// decodes them, console/char_key.h), and the key sequences that follow an
// ESC. Pure, so the decoding is testable without a terminal.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/char_key.h"
#include "console/key_text.h"

namespace corvane {

// A key sequence that terminals send after ESC, and its key text.
struct EscapeKey {
    std::string_view afterEsc;
    KeyText key;
};
// The sequences of xterm, screen, rxvt and the Linux console for the cursor,
// editing and function keys, in both cursor-key modes, and the keypad in
// application mode.
std::span<const EscapeKey> escapeKeys();

// A key string from the terminal's own description, after its ESC. No key:
// one the console does not know (the keypad's centre), dropped whole.
struct KeyString {
    std::string afterEsc;
    std::optional<KeyText> key;
};

// The terminfo key capabilities that are read, and the key each stands for.
struct KeyCapability {
    const char* name;
    std::optional<KeyText> key;
};
std::span<const KeyCapability> keyCapabilities();

// What followed an ESC: a key sequence, Alt+letter (ESC and the letter), or
// nothing (the Esc key). Offer the characters that are there, one by one,
// until `complete()`.
class EscapeSequence {
public:
    // False when `ch` does not belong to the sequence: it is a key of its own.
    bool add(char32_t ch);
    bool complete() const { return complete_; }
    // The key the sequence stands for: Esc when nothing followed, NUL and
    // the scan code for Alt+letter and Alt+digit, a known key sequence's key;
    // nothing for anything else, which is dropped. The sequences of the
    // table mean the same on every terminal; the terminal's own strings add
    // those the table lacks.
    std::optional<KeyText> key(std::span<const KeyString> terminalKeys = {}) const;

private:
    std::u32string text_;
    bool complete_ = false;
};

}  // namespace corvane
