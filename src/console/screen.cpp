#include "console/screen.h"

#include <algorithm>

namespace corvane {

void Screen::clear() {
    cells_.fill(Cell{' ', colour_});
    cursor_ = {1, 1};
    ++version_;
}

void Screen::scrollUp() {
    // Rows 2-24 move up one; row 25 is outside the scroll area.
    std::copy(cells_.begin() + cols, cells_.begin() + scrollRows * cols, cells_.begin());
    std::fill(cells_.begin() + (scrollRows - 1) * cols, cells_.begin() + scrollRows * cols, Cell{' ', colour_});
    ++version_;
}

void Screen::endLine() {
    if (cursor_.row >= scrollRows) {
        scrollUp();
        cursor_ = {scrollRows, 1};
    } else {
        cursor_ = {cursor_.row + 1, 1};
    }
}

void Screen::put(std::uint8_t ch) {
    overwrite(ch);
    cursorRight();
}

void Screen::overwrite(std::uint8_t ch) {
    cells_[index(cursor_.row, cursor_.col)] = Cell{ch, colour_};
    ++version_;
}

void Screen::cursorRight() {
    if (cursor_.col == cols)
        endLine();
    else
        ++cursor_.col;
}

void Screen::cursorLeft() {
    if (cursor_.col > 1)
        --cursor_.col;
    else if (cursor_.row > 1)
        cursor_ = {cursor_.row - 1, cols};
}

void Screen::cursorUp() { cursor_.row = std::max(1, cursor_.row - 1); }

void Screen::cursorDown() {
    if (cursor_.row < scrollRows) ++cursor_.row;
}

}  // namespace corvane
