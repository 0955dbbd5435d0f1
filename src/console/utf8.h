#pragma once
// UTF-8 encoding of one code point: the glyphs the terminal host sends and
// the text the tests read back from an emulated screen; and decoding of one
// character, for the keys a UTF-8 terminal sends.
#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

inline std::string utf8Of(char32_t c) {
    std::string s;
    appendUtf8(s, c);
    return s;
}

struct Utf8Decoded {
    char32_t ch = 0;
    std::size_t length = 0;  // the bytes it takes; 0 where the bytes end inside a character
    bool valid = true;       // false: the first byte begins no character (length 1)
};

// The character at the start of `bytes` (not empty), as the C library's UTF-8
// decodes it: a byte that cannot continue a character makes the first one
// invalid as soon as it comes; an overlong form, a surrogate or a code point
// past U+10FFFF, once the character is whole.
inline Utf8Decoded decodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t more = 0;
    char32_t ch = 0;
    char32_t least = 0;  // the least code point of this length: below it, overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        ch = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        ch = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        ch = lead & 0x07;
        least = 0x10000;
    } else {
        return {0, 1, false};
    }
    for (std::size_t i = 1; i <= more; ++i) {
        if (i >= bytes.size()) return {0, 0, true};
        const auto b = static_cast<unsigned char>(bytes[i]);
        if ((b & 0xC0) != 0x80) return {0, 1, false};
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < least || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return {0, 1, false};
    return {ch, more + 1, true};
}

}  // namespace corvane
