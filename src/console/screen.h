#pragma once

#include <array>
#include <cstdint>

namespace corvane {

// A text colour pair. Foreground 0-15 are the sixteen standard colours,
// 16-31 the same colours blinking; background 0-7.
struct Colour {
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    friend bool operator==(Colour, Colour) = default;
};

struct Cell {
    std::uint8_t ch = ' ';
    Colour colour;
    friend bool operator==(Cell, Cell) = default;
};

struct Position {
    int row = 1;  // 1-25
    int col = 1;  // 1-80
    friend bool operator==(Position, Position) = default;
};

// The 25 x 80 text screen: cells, current colour, cursor. Pure state with the
// cursor and scrolling rules; control codes and the break key live in Console.
class Screen {
public:
    static constexpr int rows = 25;
    static constexpr int cols = 80;
    static constexpr int scrollRows = 24;  // rows 1-24 scroll; row 25 never does

    const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
    Position cursor() const { return cursor_; }
    bool cursorVisible() const { return cursorVisible_; }
    Colour colour() const { return colour_; }

    void setColour(Colour c) { colour_ = c; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    void moveCursor(Position p) { cursor_ = p; }

    // Every cell blank in the current colour; cursor to row 1, column 1.
    void clear();
    // Cursor to column 1 of the next row. On row 24 rows 1-24 scroll up one
    // (row 24 blank in the current colour); on row 25 the cursor goes to
    // row 24 and rows 1-24 scroll likewise. Row 25 keeps its content.
    void endLine();
    // One cell at the cursor in the current colour; the cursor moves on, and
    // writing into column 80 ends the line at once.
    void put(std::uint8_t ch);
    // One cell at the cursor in the current colour; the cursor stays.
    void overwrite(std::uint8_t ch);

    // Cursor moves for control codes 28-31 and the line editor.
    void cursorRight();  // as writing a cell, without writing
    void cursorLeft();   // column 1 goes to column 80 of the row above (stops at row 1, column 1)
    void cursorUp();     // stops at row 1
    void cursorDown();   // stops at row 24

    // Monotonic count of changes, so a host can skip repainting a screen it
    // has already shown.
    std::uint64_t version() const { return version_; }

private:
    static int index(int row, int col) { return (row - 1) * cols + (col - 1); }
    void scrollUp();

    std::array<Cell, rows * cols> cells_{};
    Colour colour_{};
    Position cursor_{};
    bool cursorVisible_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace corvane
