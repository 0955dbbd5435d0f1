#pragma once

// How what a terminal sends becomes key texts: characters (as the locale
// decodes them, console/char_key.h), and the key sequences that follow an
// ESC. Pure, so the decoding is testable without a terminal.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/char_key.h"
#include "console/key_text.h"

namespace corvane {

// What begins a sequence: ESC, or the 8-bit forms of ESC [ (CSI) and ESC O
// (SS3).
namespace introducer {
inline constexpr char32_t esc = 0x1B;
inline constexpr char32_t csi = 0x9B;
inline constexpr char32_t ss3 = 0x8F;
}  // namespace introducer

// A key sequence that terminals send after ESC, and its key text.
struct EscapeKey {
    std::string_view afterEsc;
    KeyCode key;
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
    KeyCode key;  // none: a key that is dropped whole
    std::size_t place;  // among the strings of a compiled entry
};
std::span<const KeyCapability> keyCapabilities();

// What followed an ESC (or an 8-bit CSI or SS3, read as ESC [ and ESC O:
// never Alt with a key): a key sequence, Alt+letter (ESC and the letter),
// nothing (the Esc key), or something the terminal sends that is no key: a
// control sequence (ESC [, parameter and intermediate bytes, a final byte)
// of any length, a mouse report, or a control string (ESC ] for OSC, ESC P
// for DCS, ESC _ for APC, ESC ^ for PM) up to its ST (ESC \) or BEL. Offer
// the characters that are there, one by one, until `complete()`. Only the
// first few are kept: a longer sequence is never a key.
class EscapeSequence {
public:
    // `x10Mouse`: ESC [ M begins a mouse report, three characters after it;
    // off where the terminal's own F1 is ESC [ M. `introducedBy` is one
    // of the introducers.
    explicit EscapeSequence(bool x10Mouse = true, char32_t introducedBy = introducer::esc);

    // False when `ch` does not belong to the sequence: it is a key of its own.
    bool add(char32_t ch);
    bool complete() const { return complete_; }
    // Whether a byte the locale cannot decode belongs to it, as any
    // character does: in a control string and a mouse report's coordinates.
    bool takesAnyByte() const;
    // The key the sequence stands for: Esc when nothing followed, NUL and
    // the scan code for Alt+letter and Alt+digit, a known key sequence's key;
    // nothing for anything else, which is dropped. The sequences of the
    // table mean the same on every terminal; the terminal's own strings add
    // those the table lacks.
    std::optional<KeyText> key(std::span<const KeyString> terminalKeys = {}) const;

private:
    enum class Form { Start, Ss3, Csi, LinuxFunction, MouseReport, ControlString, StringEscape };
    void keep(char32_t ch);

    Form form_ = Form::Start;
    std::u32string text_;       // the characters after ESC, while it may be a key
    bool beyondKeys_ = false;   // longer than any key
    bool stringContent_ = false;
    int coordinatesLeft_ = 0;
    bool x10Mouse_;
    bool eightBit_;  // introduced by CSI or SS3: no Alt+key
    bool complete_ = false;
};

}  // namespace corvane
