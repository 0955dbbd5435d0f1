#pragma once

// The terminal's description: everything the renderer and the key reader use
// of what the terminal can do and how to say it, made once when the terminal
// is opened, from the terminfo database or a built-in entry. The renderer
// sees only this value, so it can be tested with any terminal's description
// made from strings written by hand.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "terminal/capability.h"
#include "terminal/pen.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminfo_capabilities.h"
#include "terminal/terminfo_entry.h"

namespace corvane {

enum class ColourDepth {
    None,     // monochrome (vt220, vt100)
    Eight,    // colours 0-7; bright foregrounds as bold
    Sixteen,  // colours 8-15 exist (256-colour and 88-colour terminals)
};

// Where civis and cnorm hold them, the private mode 25 alone hides and
// shows the cursor; the rest of those strings sets its shape or blinking.
inline constexpr std::string_view hideOnly = "\x1b[?25l";
inline constexpr std::string_view showOnly = "\x1b[?25h";

// The entry's strings, each parsed once, and its flags; then what follows
// from them.
struct TerminalDescription : TerminfoStrings<Capability>, TerminfoFlags {
    std::string bell = "\a";  // bel, unless it has padding: then the plain BEL
    ColourDepth colours = ColourDepth::None;
    // setaf for the terminal's colours 0-15 and setab for 0-7 as they are
    // sent, formatted once (8-15 only with sixteen colours).
    std::array<std::string, 16> foregrounds;
    std::array<std::string, 8> backgrounds;
    // sgr0, bold, blink, rev, setaf and setab are the ECMA-48 forms
    // (ecma48_sgr.h), so one SGR sequence may do the work of several of them.
    bool standardSgr = false;
    // sgr0 sends rmacs too: a reset also ends the line-drawing set.
    bool sgr0EndsLineDrawing = false;
    // civis holds hideOnly and cnorm showOnly.
    bool cursorByDectcem = false;
    bool linuxConsole = false;  // TERM=linux*: the bell is set up at take-over
    // The pen that shows each colour byte pair of the screen model (penFor).
    std::array<Pen, 256> pens;
    // The terminal's own key strings that begin with ESC; the others
    // (Backspace as DEL or Ctrl+H) are single characters, which decode as
    // themselves.
    std::vector<KeyString> keys;

    const Pen& pen(Colour c) const { return pens[penIndex(c)]; }

    // The colour's place in `pens`: its foreground's low four bits, whether
    // that is 16 or more (blink), and its background's low three.
    static constexpr std::size_t penIndex(Colour c) {
        return static_cast<std::size_t>((c.fg & 15) | (c.fg >= 16 ? 16 : 0) | ((c.bg & 7) << 5));
    }
};

// The description of a terminal of type `term` from its entry: each string
// parsed once, what follows from them decided once.
TerminalDescription describe(const TerminfoEntry& entry, std::string_view term);

// The pen that shows a cell of the screen model's colour on this terminal.
// The model numbers colours as the PC does (1 blue, 4 red), terminals the
// other way round; bright foregrounds are bold where there are only eight
// colours; a monochrome terminal shows any background as reverse video.
// describe() keeps it for every colour (TerminalDescription::pen).
Pen penFor(const TerminalDescription& d, Colour colour);

}  // namespace corvane
