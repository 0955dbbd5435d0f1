/*
 * Picks, for one byte, what ncurses draws and which bytes reproduce it when written straight to
 * the terminal. The byte first becomes a Unicode code point, then the choices are tried from best
 * to plainest: the character itself, the terminal's line-drawing set, a plain ASCII substitute.
 * The locale must already be set, because the conversion to bytes depends on it.
 */
#include "curses_glyphs.h"

#include <climits>
#include <cwchar>
#include <optional>

#include "cp437.h"

namespace corvane {

namespace {

// Handles code points up to U+FFFF, which covers every glyph in the tables. U+00E9 becomes C3 A9
// and U+2500 becomes E2 94 80.
std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// The bytes of `cp` in the locale's own character set, if it has it as a
// one-column character. Bytes 128-159 are refused: a terminal may take them
// for C1 controls.
std::optional<std::string> inLocale(char32_t cp) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    // wcrtomb returns -1 when the locale has no such character, and the caller then moves on to
    // the line-drawing set.
    const std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(cp), &state);
    if (n == static_cast<std::size_t>(-1) || n == 0 || wcwidth(static_cast<wchar_t>(cp)) != 1) return std::nullopt;
    // Every byte is checked, not just the first, since a multibyte character set may carry a
    // control value in a later byte.
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(buf[i]);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) return std::nullopt;
    }
    return std::string(buf, n);
}

// The ACS_ values are only known once the terminal is set up.
chtype lineChar(LineGlyph line) {
    // A result of 0 tells glyphFor that there is no line-drawing character to try.
    switch (line) {
        case LineGlyph::None: return 0;
        case LineGlyph::UlCorner: return ACS_ULCORNER;
        case LineGlyph::UrCorner: return ACS_URCORNER;
        case LineGlyph::LlCorner: return ACS_LLCORNER;
        case LineGlyph::LrCorner: return ACS_LRCORNER;
        case LineGlyph::LTee: return ACS_LTEE;
        case LineGlyph::RTee: return ACS_RTEE;
        case LineGlyph::BTee: return ACS_BTEE;
        case LineGlyph::TTee: return ACS_TTEE;
        case LineGlyph::HLine: return ACS_HLINE;
        case LineGlyph::VLine: return ACS_VLINE;
        case LineGlyph::Plus: return ACS_PLUS;
        case LineGlyph::Block: return ACS_BLOCK;
        case LineGlyph::Board: return ACS_BOARD;
        case LineGlyph::CheckerBoard: return ACS_CKBOARD;
        case LineGlyph::Bullet: return ACS_BULLET;
        case LineGlyph::Diamond: return ACS_DIAMOND;
        case LineGlyph::Degree: return ACS_DEGREE;
        case LineGlyph::PlusMinus: return ACS_PLMINUS;
        case LineGlyph::LArrow: return ACS_LARROW;
        case LineGlyph::RArrow: return ACS_RARROW;
        case LineGlyph::UArrow: return ACS_UARROW;
        case LineGlyph::DArrow: return ACS_DARROW;
        case LineGlyph::LessEqual: return ACS_LEQUAL;
        case LineGlyph::GreaterEqual: return ACS_GEQUAL;
        case LineGlyph::Pi: return ACS_PI;
        case LineGlyph::Sterling: return ACS_STERLING;
    }
    return 0;
}

}  // namespace

Glyph glyphFor(std::uint8_t byte, bool utf8Locale) {
    const char32_t cp = cp437Glyph(byte);
    Glyph g;
    // ASCII needs no locale check, and in a UTF-8 locale every glyph can be encoded, so both skip
    // the fallbacks.
    if (cp < 0x80 || utf8Locale) {
        g.wc = static_cast<wchar_t>(cp);
        g.text = utf8(cp);
        return g;
    }
    if (auto text = inLocale(cp)) {
        g.wc = static_cast<wchar_t>(cp);
        g.text = *text;
        return g;
    }
    const GlyphFallback fallback = cp437Fallback(byte);
    const chtype line = lineChar(fallback.line);
    // A chtype packs character and attributes together; the mask leaves the character alone for
    // the range test below.
    const auto ch = static_cast<unsigned char>(line & A_CHARTEXT);
    // A terminal without line drawing leaves ncurses' ASCII defaults here.
    if (line != 0 && ch >= 0x20 && ch < 0x7F) {
        g.wc = ch;
        // Only the alternate-set bit is kept, since colours and other attributes come from the
        // cell. Without that bit the character is plain ASCII and needs no switch of character
        // set.
        g.attr = line & A_ATTRIBUTES & A_ALTCHARSET;
        g.alternate = g.attr != A_NORMAL;
        // With the alternate set this is a code, not the visible shape: a q draws a horizontal
        // line only while that set is switched on.
        g.text = std::string(1, static_cast<char>(ch));
        return g;
    }
    g.wc = static_cast<unsigned char>(fallback.ascii);
    g.text = std::string(1, fallback.ascii);
    return g;
}

}  // namespace corvane
