#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

// The screen shows every byte 1-255 by its code page 437 glyph, also the
// control codes 1-31 and 127, so no byte of a cell can ever act on the
// terminal.

// The Unicode code point of the glyph for `byte`; 0 shows as a blank. Every
// glyph is printable and one column wide.
char32_t cp437Glyph(std::uint8_t byte);

// The byte 128-255 whose glyph is `codePoint`, if there is one: how a typed
// non-ASCII character becomes a key text.
std::optional<std::uint8_t> cp437Byte(char32_t codePoint);

}  // namespace corvane
