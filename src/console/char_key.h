#pragma once

// How a typed character becomes a key text, the same on every host.

#include <optional>

#include "console/key_text.h"

namespace corvane {

// A typed character as a code point. Ctrl+@ (NUL) is NUL and 3, as on the
// PC; DEL and Ctrl+H are Backspace; non-ASCII characters become their code
// page 437 byte. Nothing for characters that are no key: C1 controls and
// characters without a glyph.
std::optional<KeyText> keyTextForChar(char32_t ch);

}  // namespace corvane
