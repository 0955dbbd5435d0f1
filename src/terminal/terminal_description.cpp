#include "terminal/terminal_description.h"

#include "terminal/built_in_entries.h"
#include "terminal/ecma48_sgr.h"

namespace corvane {

namespace {

// sgr0 as ECMA-48's reset, possibly with the character-set resets that many
// entries add to it (ESC ( B, SI, the primary font).
bool standardReset(std::string s) {
    for (std::string_view part : {std::string_view("\x1b(B"), std::string_view("\x0f")}) {
        for (std::size_t at; (at = s.find(part)) != std::string::npos;) s.erase(at, part.size());
    }
    return ecma48::isSgr(s, {}) || ecma48::isSgr(s, {ecma48::reset}) ||
           ecma48::isSgr(s, {ecma48::reset, ecma48::primaryFont});
}

bool standardOrMissing(const Capability& c, std::string_view parameter) {
    return !c.present() || ecma48::isSgr(c.bytes(), {parameter});
}

bool standardColours(const TerminalDescription& d) {
    if (d.colours == ColourDepth::None) return true;
    const std::size_t foregrounds = d.colours == ColourDepth::Sixteen ? 16 : 8;
    for (std::size_t n = 0; n < foregrounds; ++n)
        if (!ecma48::isSgr(d.foregrounds[n], {ecma48::foreground[n]})) return false;
    for (std::size_t n = 0; n < d.backgrounds.size(); ++n)
        if (!ecma48::isSgr(d.backgrounds[n], {ecma48::background[n]})) return false;
    return true;
}

ColourDepth depthOf(const TerminfoEntry& e) {
    if (e.setaf.empty() || e.setab.empty()) return ColourDepth::None;
    if (e.colors >= 16) return ColourDepth::Sixteen;
    if (e.colors >= 8) return ColourDepth::Eight;
    return ColourDepth::None;
}

constexpr std::array<int, 8> dosToTerminal = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

TerminalDescription describe(const TerminfoEntry& e, std::string_view term) {
    TerminalDescription d;
    // Every string parsed: a row of the table names the same capability in
    // the entry and in the description.
    constexpr auto texts = terminfoStrings<std::string>();
    constexpr auto parsed = terminfoStrings<Capability>();
    for (std::size_t i = 0; i < texts.size(); ++i) d.*parsed[i].field = Capability(e.*texts[i].field);
    TerminfoFlags& flags = d;
    flags = e;  // the entry's flags as they are
    // The whole frame leaves in one write; a delay inside the bell would
    // have to be sent as text.
    if (!e.bel.empty() && e.bel.find("$<") == std::string::npos) d.bell = e.bel;

    d.colours = depthOf(e);
    if (d.colours != ColourDepth::None) {
        const int foregrounds = d.colours == ColourDepth::Sixteen ? 16 : 8;
        for (int n = 0; n < foregrounds; ++n) d.foregrounds[static_cast<std::size_t>(n)] = d.setaf.bytes(n);
        for (int n = 0; n < 8; ++n) d.backgrounds[static_cast<std::size_t>(n)] = d.setab.bytes(n);
    }
    d.standardSgr = standardReset(d.sgr0.bytes()) && standardOrMissing(d.bold, ecma48::bold) &&
                    standardOrMissing(d.blink, ecma48::blink) && standardOrMissing(d.rev, ecma48::reverse) &&
                    standardColours(d);
    d.sgr0EndsLineDrawing = d.rmacs.present() && d.sgr0.bytes().find(d.rmacs.bytes()) != std::string::npos;
    d.cursorByDectcem = d.civis.bytes().find(hideOnly) != std::string::npos &&
                        d.cnorm.bytes().find(showOnly) != std::string::npos;
    d.linuxConsole = builtInFamily(term) == "linux";

    for (std::size_t i = 0; i < d.pens.size(); ++i) {
        const Colour c{static_cast<std::uint8_t>(i & 31), static_cast<std::uint8_t>(i >> 5)};
        d.pens[i] = penFor(d, c);
    }

    const std::span<const KeyCapability> keyNames = keyCapabilities();
    d.keys.reserve(keyNames.size());
    for (std::size_t i = 0; i < keyNames.size() && i < e.keys.size(); ++i) {
        const std::string& s = e.keys[i];
        if (s.size() < 2 || s[0] != '\x1b') continue;
        d.keys.push_back({s.substr(1), keyNames[i].key.text()});
    }
    return d;
}

Pen penFor(const TerminalDescription& d, Colour colour) {
    const int fg = colour.fg & 15;
    const int bg = colour.bg & 7;
    Pen pen;
    pen.blink = colour.fg >= 16 && d.blink.present();
    switch (d.colours) {
        case ColourDepth::Sixteen:
            pen.fg = dosToTerminal[static_cast<std::size_t>(fg & 7)] + (fg & 8);
            pen.bg = dosToTerminal[static_cast<std::size_t>(bg)];
            break;
        case ColourDepth::Eight:
            pen.fg = dosToTerminal[static_cast<std::size_t>(fg & 7)];
            pen.bg = dosToTerminal[static_cast<std::size_t>(bg)];
            pen.bold = (fg & 8) != 0 && d.bold.present();
            break;
        case ColourDepth::None:
            pen.bold = (fg & 8) != 0 && d.bold.present();
            pen.reverse = bg != 0 && d.rev.present();
            break;
    }
    return pen;
}

}  // namespace corvane
