#include "terminal/cp437_glyphs.h"

#include <string_view>

#include "console/cp437.h"

namespace corvane {

namespace {

// Bytes 0-31 and 128-255 by rows of sixteen, as console/cp437.cpp has their
// characters; bytes 32-126 are ASCII already and 127 (a house) is '^'.
//
// The VT100 names: ` diamond, ~ bullet, + , - . arrows right, left, up,
// down, } sterling, a h shades, x q lines, j k l m corners, t u v w tees,
// n crossing, 0 block, { pi, g plus-minus, z y greater- and less-or-equal,
// f degree; a blank where none stands in.
constexpr std::string_view lowAcsc =
    "    `  ~        "
    "+,      -.+,  -.";
constexpr std::string_view highAcsc =
    "                "
    "            }   "
    "                "
    "aahxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl0    "
    "   {            "
    " gzy    f~~   0 ";

// Accents dropped, box pieces as + - | =, shades as #.
constexpr std::string_view lowAscii =
    " oO?*??*#o#????*"
    "><|!PS-|^v><L-^v";
constexpr std::string_view highAscii =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?" "?!<>"  // split: ? ? ! would read as a trigraph
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#_||-"
    "aBGpSsutFOOd8oen"
    "=+><()/~o..vn2# ";
static_assert(lowAcsc.size() == 32 && lowAscii.size() == 32);
static_assert(highAcsc.size() == 128 && highAscii.size() == 128);

}  // namespace

Cp437Glyph cp437GlyphOf(std::uint8_t byte) {
    const char32_t unicode = cp437Glyph(byte);
    const auto row = [unicode](std::string_view acsc, std::string_view ascii, std::size_t at) {
        return Cp437Glyph{unicode, acsc[at] == ' ' ? '\0' : acsc[at], ascii[at]};
    };
    if (byte < 32) return row(lowAcsc, lowAscii, byte);
    if (byte >= 128) return row(highAcsc, highAscii, byte - 128u);
    return Cp437Glyph{unicode, '\0', byte == 127 ? '^' : static_cast<char>(byte)};
}

}  // namespace corvane
