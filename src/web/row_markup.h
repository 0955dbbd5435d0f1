#pragma once

// The screen's rows as the page shows them: HTML for one row element.
// Pure, so what the page is given is testable without a page.

#include <string>

#include "console/screen.h"

namespace corvane {

// Appends row `row` (1-25) of `screen` as spans: each span holds cells of
// one colour, its classes "fN bM" naming the foreground (0-15; the page does
// not blink, so 16-31 show as 0-15) and the background. Each byte shows as
// its code page 437 glyph (a blank as a space); letters and signs of ASCII
// share a span, and every other glyph has a span of its own with the class
// "g", since it may come from another font (a box or a block). A span of
// more than one cell says how many in its style ("--n:12"): the page makes
// every span exactly that many cells wide, so that every row is 80 cells
// wide whatever the fonts' advances.
void appendRowMarkup(std::string& out, const Screen& screen, int row);

}  // namespace corvane
