#pragma once

// One notation for whole screens, shared by the console model's tests, the
// end-to-end tests that read an emulated terminal and the benchmark's dumps:
// a screen is rows of text, colour runs marked with a short legend, and the
// cursor. Free of GoogleTest; support/screen_image.h holds the assertions.
//
//   {y:1.  Record }{m: 0}
//   {y:2.  Name }{m:Dana Whitcombe}
//   ...
//   cursor 23,80 hidden
//
// The text starts with a line break (a raw string literal's), which is no
// row. `{c:text}` is a run of cells in the legend's colour `c` (one character);
// text outside braces has the legend's plain colour (key ' '). A literal
// brace or backslash is written with a backslash before it. Rows not given,
// and cells past a row's end, are blanks in the plain colour. A blank's
// foreground is invisible: blanks are compared by background only, unless a
// model test asks for Blanks::ByColour (below). The last line names the
// cursor: "cursor ROW,COL shown|hidden" (on an emulated terminal a hidden
// cursor's place does not count, see ScreenImage); a printed screen may add
// one line after it, "legend c=FG/BG ...", for colour pairs the test's legend
// lacked, and reading a screen takes that line too.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace corvane::test {

// A cell as a user sees it: the glyph and the colour pair by the sixteen text
// colours (foreground 0-15, background 0-7; -1 where an emulated terminal
// shows its default colour).
struct ImageCell {
    char32_t glyph = U' ';
    int fg = 7;
    int bg = 0;
    friend bool operator==(const ImageCell&, const ImageCell&) = default;
};

struct ScreenImage {
    int rows = Screen::rows;
    int cols = Screen::cols;
    std::vector<ImageCell> cells;  // row-major, rows x cols
    int cursorRow = 1;              // from 1
    int cursorCol = 1;
    bool cursorVisible = false;
    // Whether the position of a hidden cursor is part of the image. The
    // model keeps it; an emulated terminal's hidden cursor is wherever the
    // last output left it, which no user sees, so there only "hidden" counts.
    bool hiddenCursorPlaced = true;

    const ImageCell& at(int row, int col) const { return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))]; }
    ImageCell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * cols + (col - 1))]; }
};

// A blank's foreground is invisible, so by default blanks compare by their
// background only, as an emulated terminal can show them. The model keeps the
// colour every blank was written in; ByColour compares that too, for the
// tests that pin which colour a clearing or padding was written in.
enum class Blanks { ByBackground, ByColour };

// The legend: a key character for each colour pair that the notation names.
// ' ' is the plain colour.
using Legend = std::map<char, std::pair<int, int>>;  // key -> {fg, bg}

// The program's colours in the model, all on black: ' ' light grey (7, the
// colour the console opens and clears the screen in, so every cell never
// written), 'w' bright white (15: the title's version, the notices, every
// question and message), 'y' yellow labels and legends (14), 'm' light
// magenta record values (13), 'c' light cyan command line (11), 'r' light
// red title (12).
inline const Legend programColours = {
    {' ', {7, 0}}, {'w', {15, 0}}, {'y', {14, 0}}, {'m', {13, 0}}, {'c', {11, 0}}, {'r', {12, 0}},
};

// The image in the notation above, with the given legend; a colour pair the
// legend lacks gets a fresh key, listed in a last line "legend c=FG/BG ...".
std::string printImage(const ScreenImage& image, const Legend& legend, Blanks blanks = Blanks::ByBackground);

struct ParsedScreen {
    std::optional<ScreenImage> image;
    std::string error;  // when there is no image
};

// Reads a screen written in the notation; the legend line, when there is
// one, adds to `legend`.
ParsedScreen parseScreen(std::string_view text, Legend legend);

// What differs between `actual` and the screen `expected` (in the notation,
// or an image): every cell, blanks by background unless asked otherwise, and
// the cursor. "" when they are alike; otherwise the first differing row and
// the actual screen printed ready to paste (for two images, the expected
// one too).
std::string screenDifference(const ScreenImage& actual, std::string_view expected, const Legend& legend,
                             Blanks blanks = Blanks::ByBackground);
std::string screenDifference(const ScreenImage& actual, const ScreenImage& expected, const Legend& legend,
                             Blanks blanks = Blanks::ByBackground);

}  // namespace corvane::test
