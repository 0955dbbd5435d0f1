#include "windows/console_picture.h"

#include <algorithm>

#include "console/cp437.h"

namespace corvane {

WORD attributeOf(Colour colour) {
    return static_cast<WORD>((colour.fg & 0x0F) | ((colour.bg & 0x07) << 4));
}

std::vector<CHAR_INFO> windowPicture(const Screen& model, const ConsoleWindow& window, WORD blank) {
    CHAR_INFO blankCell{};
    blankCell.Char.UnicodeChar = L' ';
    blankCell.Attributes = blank;
    std::vector<CHAR_INFO> cells(static_cast<std::size_t>(window.cols) * static_cast<std::size_t>(window.rows),
                                 blankCell);
    const int rows = std::min(window.rows, Screen::rows);
    const int cols = std::min(window.cols, Screen::cols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const Cell& cell = model.at(r, c);
            CHAR_INFO& out = cells[static_cast<std::size_t>((r - 1) * window.cols + (c - 1))];
            // Every glyph of the table lies in the 16-bit range.
            out.Char.UnicodeChar = static_cast<WCHAR>(cp437Glyph(cell.ch));
            out.Attributes = attributeOf(cell.colour);
        }
    }
    return cells;
}

ConsoleCursor cursorFor(const Screen& model, const ConsoleWindow& window) {
    const Position p = model.cursor();
    const bool fits = p.row <= window.rows && p.col <= window.cols;
    ConsoleCursor cursor;
    const int row = std::min(p.row, window.rows);
    const int col = std::min(p.col, window.cols);
    cursor.at = COORD{static_cast<SHORT>(window.left + col - 1), static_cast<SHORT>(window.top + row - 1)};
    cursor.visible = model.cursorVisible() && fits;
    return cursor;
}

}  // namespace corvane
