/*
 * Copies an emulated terminal's cells and cursor into a ScreenImage, and prints that image behind
 * a line on the terminal's state for failure messages.
 */
#include "support/pty/terminal_image.h"

#include <sstream>
#include <utility>

namespace corvane::test {

ScreenImage imageOf(const pty::EmulatedTerminal& terminal) {
    ScreenImage image;
    image.rows = terminal.rows();
    image.cols = terminal.cols();
    image.cells.reserve(static_cast<std::size_t>(image.rows * image.cols));
    for (int row = 1; row <= image.rows; ++row) {
        for (int col = 1; col <= image.cols; ++col) {
            const pty::Cell cell = terminal.cell(row, col);
            ImageCell shown{cell.glyph == 0 ? U' ' : cell.glyph, cell.fg, cell.bg};
            // Only the copy is swapped: 15 on 4 in reverse becomes 4 on 15, while the default pair
            // -1/-1 stays as it is.
            if (cell.reverse) std::swap(shown.fg, shown.bg);
            image.cells.push_back(shown);
        }
    }
    const pty::Position at = terminal.cursor();
    image.cursorRow = at.row;
    image.cursorCol = at.col;
    image.cursorVisible = terminal.cursorVisible();
    // Where both cursors are hidden, this makes the comparison skip their places; row and column
    // are still copied for the printed cursor line.
    image.hiddenCursorPlaced = false;
    return image;
}

std::string dumpOf(const pty::EmulatedTerminal& terminal, const Legend& legend) {
    std::ostringstream out;
    out << "emulated screen " << terminal.rows() << "x" << terminal.cols()
        << (terminal.altScreen() ? ", alternate screen" : ", normal screen") << ", bells " << terminal.bells() << ":"
        << printImage(imageOf(terminal), legend);
    return out.str();
}

}  // namespace corvane::test
