/*
 * Turns the console model into a ScreenImage and wraps the text differences from the notation code
 * as googletest results. A Screen is converted first and then takes the same path as an emulated
 * terminal's image.
 */
#include "support/screen_image.h"

#include <string>

#include "console/cp437.h"

namespace corvane::test {

namespace {

::testing::AssertionResult asAssertion(const std::string& difference) {
    // An empty difference means that the screens match; other text becomes the failure message.
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

}  // namespace

ScreenImage imageOf(const Screen& screen) {
    // The image keeps its default size, which sets the loop bounds below, and its default
    // hiddenCursorPlaced, so a hidden cursor's place counts for the model.
    ScreenImage image;
    image.cells.reserve(static_cast<std::size_t>(image.rows * image.cols));
    for (int row = 1; row <= image.rows; ++row)
        for (int col = 1; col <= image.cols; ++col) {
            const Cell& cell = screen.at(row, col);
            image.cells.push_back(ImageCell{cp437Glyph(cell.ch), cell.colour.fg, cell.colour.bg});
        }
    image.cursorRow = screen.cursor().row;
    image.cursorCol = screen.cursor().col;
    image.cursorVisible = screen.cursorVisible();
    return image;
}

::testing::AssertionResult screenIs(const ScreenImage& actual, std::string_view expected, const Legend& legend,
                                    Blanks blanks) {
    return asAssertion(screenDifference(actual, expected, legend, blanks));
}

::testing::AssertionResult screenIs(const Screen& actual, std::string_view expected, const Legend& legend,
                                    Blanks blanks) {
    return screenIs(imageOf(actual), expected, legend, blanks);
}

::testing::AssertionResult sameScreen(const ScreenImage& actual, const ScreenImage& expected, const Legend& legend,
                                      Blanks blanks) {
    return asAssertion(screenDifference(actual, expected, legend, blanks));
}

}  // namespace corvane::test
