#pragma once

// The standard (ECMA-48) forms of the colour and attribute sequences: SGR,
// ESC [ parameters m. A terminal whose strings are exactly these forms can
// be sent one sequence that does the work of several strings (ESC [ 0 ; 1 ;
// 31 m for sgr0, bold and setaf 1). This one table is what a terminal's
// strings are compared with and what such a sequence is made of.

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace corvane::ecma48 {

inline constexpr std::string_view reset = "0";  // what a sequence without parameters does too
inline constexpr std::string_view bold = "1";
inline constexpr std::string_view blink = "5";
inline constexpr std::string_view reverse = "7";
// The primary font: many entries' sgr0 also ends with it a line-drawing set
// that SGR 11 chose (ansi's smacs).
inline constexpr std::string_view primaryFont = "10";

// Colours by the terminal's numbers: foregrounds 0-7, and 8-15 as the bright
// foregrounds that sixteen-colour terminals add; backgrounds 0-7.
inline constexpr std::array<std::string_view, 16> foreground = {
    "30", "31", "32", "33", "34", "35", "36", "37", "90", "91", "92", "93", "94", "95", "96", "97"};
inline constexpr std::array<std::string_view, 8> background = {"40", "41", "42", "43", "44", "45", "46", "47"};

// Appends ESC [ parameters m, with ';' between the parameters.
void appendSgr(std::string& out, std::span<const std::string_view> parameters);

// Whether `bytes` are ESC [ parameters m, with exactly these parameters.
bool isSgr(std::string_view bytes, std::initializer_list<std::string_view> parameters);

}  // namespace corvane::ecma48
