#include "terminal/glyphs.h"

#include <climits>
#include <cwchar>
#include <optional>

#include "console/utf8.h"
#include "terminal/cp437_glyphs.h"

namespace corvane {

namespace {

// The bytes of `cp` in the locale's own character set, if it has it as a
// one-column character. Bytes 128-159 are refused: an 8-bit terminal takes
// them for C1 controls.
std::optional<std::string> inLocale(char32_t cp) {
    char buf[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(buf, static_cast<wchar_t>(cp), &state);
    if (n == static_cast<std::size_t>(-1) || n == 0 || wcwidth(static_cast<wchar_t>(cp)) != 1) return std::nullopt;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(buf[i]);
        if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) return std::nullopt;
    }
    return std::string(buf, n);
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
    const bool lineDrawing = d.smacs.present() && d.rmacs.present();
    const std::array<char, 128> map = lineDrawingMap(lineDrawing ? d.acsc : std::string());
    for (std::size_t byte = 0; byte < glyphs_.size(); ++byte) {
        Glyph& g = glyphs_[byte];
        const Cp437Glyph c = cp437GlyphOf(static_cast<std::uint8_t>(byte));
        if (c.unicode < 0x80 || utf8Locale) {
            g.bytes = utf8Of(c.unicode);
        } else if (auto text = inLocale(c.unicode)) {
            g.bytes = *text;
        } else if (c.acsc != 0 && map[static_cast<unsigned char>(c.acsc)] != 0) {
            g.bytes = std::string(1, map[static_cast<unsigned char>(c.acsc)]);
            g.lineDrawing = true;
            lineDrawingUsed_ = true;
        } else {
            g.bytes = std::string(1, c.ascii);
        }
    }
}

}  // namespace corvane
