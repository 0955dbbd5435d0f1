#pragma once

// How the terminal draws the characters that follow: colours by the
// terminal's own numbers (0 black, 1 red, ... 8-15 bright), -1 for the
// terminal's default colour, and the attributes.

namespace corvane {

struct Pen {
    int fg = -1;
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// A blank shows only its background: its foreground, bold and blink are
// invisible.
inline bool sameBlank(const Pen& a, const Pen& b) { return a.bg == b.bg && a.reverse == b.reverse; }

}  // namespace corvane
