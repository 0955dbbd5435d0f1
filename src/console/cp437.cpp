#include "console/cp437.h"

#include <array>
#include <string_view>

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

// Plain ASCII stand-ins, by the same rows: accents dropped, box pieces as
// + - | =, shades as #.
constexpr std::string_view lowAscii = " oO?*??*#o#????*><|!PS-|^v><L-^v";
constexpr std::string_view highAscii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?" "?!<>"  // split: ? ? ! would read as a trigraph
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_||-"
    "aBGpSsutFOOd8oen"
    "=+><()/~o..vn2# ";
static_assert(lowAscii.size() == 32 && highAscii.size() == 128);

LineGlyph lineGlyph(std::uint8_t byte) {
    using L = LineGlyph;
    switch (byte) {
        case 0x04: return L::Diamond;
        case 0x07: case 0xF9: case 0xFA: return L::Bullet;
        case 0x10: case 0x1A: return L::RArrow;
        case 0x11: case 0x1B: return L::LArrow;
        case 0x18: case 0x1E: return L::UArrow;
        case 0x19: case 0x1F: return L::DArrow;
        case 0x9C: return L::Sterling;
        case 0xB0: case 0xB1: return L::CheckerBoard;
        case 0xB2: return L::Board;
        case 0xB3: case 0xBA: return L::VLine;
        case 0xC4: case 0xCD: return L::HLine;
        case 0xB4: case 0xB5: case 0xB6: case 0xB9: return L::RTee;
        case 0xC3: case 0xC6: case 0xC7: case 0xCC: return L::LTee;
        case 0xC1: case 0xCA: case 0xCF: case 0xD0: return L::BTee;
        case 0xC2: case 0xCB: case 0xD1: case 0xD2: return L::TTee;
        case 0xC5: case 0xCE: case 0xD7: case 0xD8: return L::Plus;
        case 0xBF: case 0xB7: case 0xB8: case 0xBB: return L::UrCorner;
        case 0xD9: case 0xBC: case 0xBD: case 0xBE: return L::LrCorner;
        case 0xC0: case 0xC8: case 0xD3: case 0xD4: return L::LlCorner;
        case 0xDA: case 0xC9: case 0xD5: case 0xD6: return L::UlCorner;
        case 0xDB: case 0xFE: return L::Block;
        case 0xE3: return L::Pi;
        case 0xF1: return L::PlusMinus;
        case 0xF2: return L::GreaterEqual;
        case 0xF3: return L::LessEqual;
        case 0xF8: return L::Degree;
        default: return L::None;
    }
}

}  // namespace

char32_t cp437Glyph(std::uint8_t byte) {
    if (byte < 32) return lowGlyphs[byte];
    if (byte < 127) return byte;
    if (byte == 127) return U'⌂';
    return highGlyphs[byte - 128];
}

std::optional<std::uint8_t> cp437Byte(char32_t codePoint) {
    for (std::size_t i = 0; i < highGlyphs.size(); ++i) {
        if (highGlyphs[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
    }
    return std::nullopt;
}

GlyphFallback cp437Fallback(std::uint8_t byte) {
    char ascii;
    if (byte < 32)
        ascii = lowAscii[byte];
    else if (byte < 127)
        ascii = static_cast<char>(byte);
    else if (byte == 127)
        ascii = '^';
    else
        ascii = highAscii[byte - 128];
    return {lineGlyph(byte), ascii};
}

}  // namespace corvane
