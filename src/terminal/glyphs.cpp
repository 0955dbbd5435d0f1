#include "terminal/glyphs.h"

#include <climits>
#include <cwchar>
#include <optional>

#include "console/cp437.h"
#include "terminal/cp437_glyphs.h"

namespace corvane {

namespace {

constexpr Glyph glyphOf(std::string_view bytes, bool lineDrawing = false) {
    Glyph g;
    bytes.copy(g.text.data(), g.text.size());
    g.size = static_cast<std::uint8_t>(bytes.size());
    g.lineDrawing = lineDrawing;
    return g;
}

// Code points of code page 437 are below 0x10000: three bytes at most.
constexpr Glyph utf8Glyph(char32_t cp) {
    Glyph g;
    if (cp < 0x800) {
        g.text = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        g.size = 2;
    } else {
        g.text = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                  static_cast<char>(0x80 | (cp & 0x3F))};
        g.size = 3;
    }
    return g;
}

// A UTF-8 terminal's table depends on nothing else: made at compile time.
constexpr std::array<Glyph, 256> utf8Glyphs = [] {
    std::array<Glyph, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const char32_t cp = cp437Glyph(static_cast<std::uint8_t>(byte));
        const char ascii = static_cast<char>(cp);
        table[byte] = cp < 0x80 ? glyphOf(std::string_view(&ascii, 1)) : utf8Glyph(cp);
    }
    return table;
}();

// The glyph of `cp` in the locale's own character set, if it has it as a
// one-column character. Bytes 128-159 are refused: an 8-bit terminal takes
// them for C1 controls.
std::optional<Glyph> inLocale(char32_t cp) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(cp), &state);
    if (n == static_cast<std::size_t>(-1) || n == 0 || n > Glyph{}.text.size() ||
        wcwidth(static_cast<wchar_t>(cp)) != 1)
        return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(buf[i]);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) return std::nullopt;
    }
    return glyphOf(std::string_view(buf, n));
}

// acsc is pairs: the VT100 name, then what this terminal is sent for it in
// its alternate set. Only printable ASCII is taken: some entries (ansi's)
// map to control codes or bytes of the PC's own character set.
std::array<char, 128> lineDrawingMap(const std::string& acsc) {
    std::array<char, 128> map{};
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
        const auto name = static_cast<unsigned char>(acsc[i]);
        const auto sent = static_cast<unsigned char>(acsc[i + 1]);
        if (name < 128 && sent >= 0x20 && sent < 0x7F) map[name] = static_cast<char>(sent);
    }
    return map;
}

}  // namespace

GlyphTable::GlyphTable(const TerminalDescription& d, bool utf8Locale) {
    if (utf8Locale) {
        glyphs_ = utf8Glyphs;
        return;
    }
    const bool lineDrawing = d.smacs.present() && d.rmacs.present();
    const std::array<char, 128> map = lineDrawingMap(lineDrawing ? d.acsc.text() : std::string());
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
        Glyph& g = glyphs_[byte];
        const Cp437Glyph c = cp437GlyphOf(static_cast<std::uint8_t>(byte));
        const char drawn = c.acsc != 0 ? map[static_cast<unsigned char>(c.acsc)] : '\0';
        if (c.unicode < 0x80) {
            const char ascii = static_cast<char>(c.unicode);
            g = glyphOf(std::string_view(&ascii, 1));
        } else if (auto inThisLocale = inLocale(c.unicode)) {
            g = *inThisLocale;
        } else if (drawn != '\0') {
            g = glyphOf(std::string_view(&drawn, 1), true);
            lineDrawingUsed_ = true;
        } else {
            g = glyphOf(std::string_view(&c.ascii, 1));
        }
    }
}

}  // namespace corvane
