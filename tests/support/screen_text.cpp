/*
 * Renders cells of a screen as printable text and checks the colour or the bytes of one row cell
 * by cell. Both checks stop at the first cell that differs and append the whole dump to their
 * message. The dump builds its rows with the same character filter as the single-row text, and
 * rows and columns count from 1.
 */
#include "support/screen_text.h"

#include <sstream>

namespace corvane::test {

namespace {
// The mapping loses information: 0 and 32 both print as a blank, so textAt compares the raw bytes
// and uses this text in its message only.
char shown(std::uint8_t ch) {
    if (ch == 0) return ' ';
    return ch >= 32 && ch < 127 ? static_cast<char>(ch) : '?';
}
}  // namespace

std::string rowText(const Screen& screen, int row, int from, int to) {
    std::string out;
    for (int col = from; col <= to; ++col) out += shown(screen.at(row, col).ch);
    return out;
}

std::string dump(const Screen& screen) {
    std::ostringstream out;
    const Position cursor = screen.cursor();
    // Five blanks cover the margin (marker, two-digit row, blank, bar); nine more put the 1 above
    // column 10, and the 8 lands above column 80.
    out << "     " << std::string(9, ' ');
    for (int tens = 1; tens <= 8; ++tens) out << tens << std::string(tens < 8 ? 9 : 0, ' ');
    out << "\n";
    for (int row = 1; row <= Screen::rows; ++row) {
        out << (row == cursor.row ? '>' : ' ') << (row < 10 ? " " : "") << row << " |" << rowText(screen, row) << "|";
        if (row == cursor.row) out << " cursor at column " << cursor.col << (screen.cursorVisible() ? " (shown)" : " (hidden)");
        out << "\n";
    }
    return out.str();
}

::testing::AssertionResult rowHasColour(const Screen& screen, int row, int from, int to, Colour colour) {
    for (int col = from; col <= to; ++col) {
        const Colour c = screen.at(row, col).colour;
        if (c != colour)
            return ::testing::AssertionFailure()
                   << "row " << row << " column " << col << " has colour " << int(c.fg) << " on " << int(c.bg)
                   << ", expected " << int(colour.fg) << " on " << int(colour.bg) << "\n"
                   << dump(screen);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult textAt(const Screen& screen, int row, int col, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = col + static_cast<int>(i);
        // The column test comes first, so a text that runs past the last column fails without
        // reading a cell outside the row.
        if (c > Screen::cols || screen.at(row, c).ch != static_cast<std::uint8_t>(text[i]))
            return ::testing::AssertionFailure()
                   << "row " << row << " from column " << col << ": expected \"" << text << "\", found \""
                   << rowText(screen, row, col, std::min(Screen::cols, col + static_cast<int>(text.size()) - 1))
                   << "\" (first difference at column " << c << ")\n"
                   << dump(screen);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace corvane::test
