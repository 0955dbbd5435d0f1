/*
 * Maps between single bytes and the Unicode characters that stand for them, using two constant
 * tables and no other state. Going out, a byte below 32 or above 127 is looked up, 127 has a glyph
 * of its own, and the rest of ASCII is its own code point. Coming back, only the upper table is
 * searched.
 */
#include "console/cp437.h"

#include <array>

namespace corvane {

namespace {

// Bytes 1-31: the pictographs the PC's character generator draws for them.
constexpr std::array<char32_t, 32> lowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// Bytes 128-255. The last one is a no-break space.
constexpr std::array<char32_t, 128> highGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00a0',
};

}  // namespace

char32_t cp437Glyph(std::uint8_t byte) {
    if (byte < 32) return lowGlyphs[byte];
    if (byte < 127) return byte;
    if (byte == 127) return U'⌂';
    // Only bytes 128 to 255 get here, so the index stays within 0 to 127; byte 130 reads entry 2,
    // é.
    return highGlyphs[byte - 128];
}

// Linear search that returns the first match: é at index 2 gives 130. ASCII characters and the
// glyphs of bytes 1 to 31 and 127 give nothing.
std::optional<std::uint8_t> cp437Byte(char32_t codePoint) {
    for (std::size_t i = 0; i < highGlyphs.size(); ++i) {
        if (highGlyphs[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
    }
    return std::nullopt;
}

}  // namespace corvane
