/*
 * Copies a window's cells, stored row after row, into a screen image of fixed size; only the part
 * both have is copied, so a smaller window leaves default cells and a larger one is cut off.
 */
#include "windows/console_cells.h"

namespace corvane::test {

ScreenImage imageOfCells(const std::vector<CHAR_INFO>& cells, int cols, Position cursor, bool cursorVisible) {
    ScreenImage image;
    image.cells.assign(static_cast<std::size_t>(image.rows * image.cols), ImageCell{});
    const int rows = static_cast<int>(cells.size()) / cols;
    for (int r = 1; r <= image.rows && r <= rows; ++r) {
        for (int c = 1; c <= image.cols && c <= cols; ++c) {
            const CHAR_INFO& cell = cells[static_cast<std::size_t>((r - 1) * cols + (c - 1))];
            // Attribute 0x1E, for example, gives foreground 14 and background 1.
            image.at(r, c) = ImageCell{static_cast<char32_t>(cell.Char.UnicodeChar), cell.Attributes & 0x0F,
                                       (cell.Attributes >> 4) & 0x0F};
        }
    }
    image.cursorRow = cursor.row;
    image.cursorCol = cursor.col;
    image.cursorVisible = cursorVisible;
    return image;
}

}  // namespace corvane::test
