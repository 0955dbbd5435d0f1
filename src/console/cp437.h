#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The screen shows every byte 1-255 by its code page 437 glyph, also the
// control codes 1-31 and 127, so no byte of a cell can ever act on the
// terminal.

namespace cp437Tables {

// Bytes 1-31: the pictographs the PC's character generator draws for them.
inline constexpr std::array<char32_t, 32> lowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Bytes 128-255. The last one is a no-break space.
inline constexpr std::array<char32_t, 128> highGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00a0',
};

}  // namespace cp437Tables

// The Unicode code point of the glyph for `byte`; 0 shows as a blank. Every
// glyph is printable and one column wide. Constant, so that tables made of
// it can be made at compile time.
constexpr char32_t cp437Glyph(std::uint8_t byte) {
    if (byte < 32) return cp437Tables::lowGlyphs[byte];
    if (byte < 127) return byte;
    if (byte == 127) return U'⌂';
    return cp437Tables::highGlyphs[byte - 128];
}

// The byte 128-255 whose glyph is `codePoint`, if there is one: how a typed
// non-ASCII character becomes a key text.
std::optional<std::uint8_t> cp437Byte(char32_t codePoint);

}  // namespace corvane
