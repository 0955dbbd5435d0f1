#include "terminal/glyphs.h"

#include <climits>
#include <clocale>
#include <cwchar>
#include <optional>

#include "console/cp437.h"
#include "console/utf8.h"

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

// The VT100 name of each line-drawing character, as acsc lists them.
char vt100Name(LineGlyph line) {
    switch (line) {
        case LineGlyph::None: return 0;
        case LineGlyph::UlCorner: return 'l';
        case LineGlyph::UrCorner: return 'k';
        case LineGlyph::LlCorner: return 'm';
        case LineGlyph::LrCorner: return 'j';
        case LineGlyph::LTee: return 't';
        case LineGlyph::RTee: return 'u';
        case LineGlyph::BTee: return 'v';
        case LineGlyph::TTee: return 'w';
        case LineGlyph::HLine: return 'q';
        case LineGlyph::VLine: return 'x';
        case LineGlyph::Plus: return 'n';
        case LineGlyph::Block: return '0';
        case LineGlyph::Board: return 'h';
        case LineGlyph::CheckerBoard: return 'a';
        case LineGlyph::Bullet: return '~';
        case LineGlyph::Diamond: return '`';
        case LineGlyph::Degree: return 'f';
        case LineGlyph::PlusMinus: return 'g';
        case LineGlyph::LArrow: return ',';
        case LineGlyph::RArrow: return '+';
        case LineGlyph::UArrow: return '-';
        case LineGlyph::DArrow: return '.';
        case LineGlyph::LessEqual: return 'y';
        case LineGlyph::GreaterEqual: return 'z';
        case LineGlyph::Pi: return '{';
        case LineGlyph::Sterling: return '}';
    }
    return 0;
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

// Fills the table in place: the table is 10 kB, too big to build on the
// stack and copy.
void fillTable(std::array<Glyph, 256>& table, const Capabilities& caps) {
    const bool lineDrawing = !caps.smacs.empty() && !caps.rmacs.empty();
    const std::array<char, 128> map = lineDrawingMap(lineDrawing ? caps.acsc : std::string());
    for (int byte = 0; byte < 256; ++byte) {
        Glyph& g = table[static_cast<std::size_t>(byte)];
        g.lineDrawing = false;
        const char32_t cp = cp437Glyph(static_cast<std::uint8_t>(byte));
        if (cp < 0x80 || caps.utf8) {
            g.bytes = utf8Of(cp);
            continue;
        }
        if (auto text = inLocale(cp)) {
            g.bytes = *text;
            continue;
        }
        const GlyphFallback fallback = cp437Fallback(static_cast<std::uint8_t>(byte));
        const char name = vt100Name(fallback.line);
        if (name != 0 && map[static_cast<unsigned char>(name)] != 0) {
            g.bytes = std::string(1, map[static_cast<unsigned char>(name)]);
            g.lineDrawing = true;
        } else {
            g.bytes = std::string(1, fallback.ascii);
        }
    }
}

}  // namespace

const std::array<Glyph, 256>& glyphTable(const Capabilities& caps) {
    struct Made {
        bool utf8;
        std::string smacs, rmacs, acsc, locale;
        std::array<Glyph, 256> table;
    };
    static std::optional<Made> last;
    const char* locale = caps.utf8 ? "" : std::setlocale(LC_CTYPE, nullptr);
    const std::string localeName = locale == nullptr ? "" : locale;
    if (!last || last->utf8 != caps.utf8 || last->smacs != caps.smacs || last->rmacs != caps.rmacs ||
        last->acsc != caps.acsc || last->locale != localeName) {
        if (!last) last.emplace();
        last->utf8 = caps.utf8;
        last->smacs = caps.smacs;
        last->rmacs = caps.rmacs;
        last->acsc = caps.acsc;
        last->locale = localeName;
        fillTable(last->table, caps);
    }
    return last->table;
}

}  // namespace corvane
