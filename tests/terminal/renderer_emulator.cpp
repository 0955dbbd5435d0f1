/*
 * Runs bytes through a libvterm terminal and compares what it then shows with a screen model.
 * Bytes go in through feed; while libvterm parses them it calls back into the Emulator, which
 * keeps the cursor's visibility and counts bells and lines pushed off the top. Cells and the
 * cursor are read on demand, in coordinates from 1. showsModel turns the model's colour and the
 * emulated cell's into the same form, Expected, with colours by their DOS numbers, and stops at
 * the first difference, which it describes. The counts are never set back, so they cover
 * everything fed since construction.
 */
#include "terminal/renderer_emulator.h"

#include <algorithm>
#include <array>
#include <sstream>

#include <vterm.h>

#include "console/cp437.h"
#include "console/utf8.h"

namespace corvane::test {

namespace {

// Terminals have red in bit 0 and blue in bit 2, DOS the reverse, so the table swaps these two
// bits: 1 (red) becomes 4, 3 (yellow) becomes 6, while 0, 2, 5 and 7 stay.
constexpr std::array<int, 8> terminalToDos = {0, 4, 2, 6, 1, 5, 3, 7};

int colourNumber(const VTermColor& c) {
    // Asked first, because libvterm marks a default colour with a flag beside its kind: such a
    // colour is also indexed or direct, and would otherwise come out as an index or as -2.
    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;  // direct colour: never sent
}

// The model's colour as this terminal shows it, by the DOS numbers;
// -1 where the terminal has no colours.
struct Expected {
    int fg = -1;
    int bg = -1;
    bool blink = false;
    bool reverse = false;
    bool bold = false;
};

// Foreground 28 on background 4 becomes blinking 12 on 4 where there are colours. On a monochrome
// terminal the same colour becomes blink, bold (28 has bit 8) and reverse (the background is not
// black), with both numbers left at -1.
Expected expectedOf(const TerminalDescription& d, Colour c) {
    Expected e;
    e.blink = c.fg >= 16;
    if (d.colours == ColourDepth::None) {
        e.reverse = (c.bg & 7) != 0;
        e.bold = (c.fg & 8) != 0;
    } else {
        e.fg = c.fg & 15;
        // Bit 3 of the background is dropped: background 12 is expected to show as 4.
        e.bg = c.bg & 7;
    }
    return e;
}

// The emulated cell's colours by the DOS numbers: terminals number them the
// other way round, and eight-colour terminals show bright as bold.
Expected seenOf(const TerminalDescription& d, const EmulatedCell& cell) {
    Expected s;
    s.blink = cell.blink;
    s.reverse = cell.reverse;
    s.bold = cell.bold;
    // Without colours only the attributes count. The numbers stay at -1, as expectedOf leaves
    // them.
    if (d.colours == ColourDepth::None) return s;
    // The low three bits go through the table and the bright bit is kept: 9 (bright red) becomes 4
    // + 8 = 12. The negative values for default and direct colour pass through unchanged.
    const auto dos = [](int n) { return n < 0 ? n : terminalToDos[static_cast<std::size_t>(n & 7)] + (n & 8); };
    s.fg = dos(cell.fg);
    // Bold red on an eight-colour terminal is number 1 with the bold attribute: 4 from the table,
    // then 12 with the bright bit, which is what the model calls it.
    if (d.colours == ColourDepth::Eight && cell.bold && s.fg >= 0) s.fg |= 8;
    s.bg = dos(cell.bg);
    return s;
}

std::string describe(const Expected& e) {
    std::ostringstream out;
    out << "fg " << e.fg << " bg " << e.bg << (e.blink ? " blink" : "") << (e.reverse ? " reverse" : "")
        << (e.bold ? " bold" : "");
    return out.str();
}

}  // namespace

Emulator::Emulator(TerminalSize size, bool utf8) {
    vt_ = vterm_new(size.rows, size.cols);
    vterm_set_utf8(vt_, utf8 ? 1 : 0);
    screen_ = vterm_obtain_screen(vt_);
    // Without this libvterm keeps a single buffer, and the sequences that switch to the alternate
    // screen and back would not be tried.
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm keeps the pointer and does not copy the struct, so it has to outlive every
    // emulator. Sharing one is possible because it holds only functions; the object comes in as
    // `user`.
    static VTermScreenCallbacks callbacks{};
    // The header names no libvterm callback types, so that its users need not include vterm.h. The
    // lambdas have the exact signatures libvterm wants and pass on to members taking int and void
    // pointers.
    callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
        return onTermProp(static_cast<int>(prop), value, user);
    };
    callbacks.bell = &Emulator::onBell;
    callbacks.sb_pushline = [](int cols, const VTermScreenCell* cells, void* user) {
        return onPushLine(cols, cells, user);
    };
    // Set before the reset, so that the cursor visibility which the reset reports already reaches
    // this object. libvterm holds `this` from here on, which is why an Emulator must not be
    // copied.
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // libvterm wants the screen reset once before use; 1 asks for a hard reset, which also clears
    // it.
    vterm_screen_reset(screen_, 1);
}

// Frees the screen and state layers as well; they belong to the VTerm, so screen_ is not freed
// separately.
Emulator::~Emulator() { vterm_free(vt_); }

int Emulator::onTermProp(int prop, void* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<Emulator*>(user)->cursorVisible_ = static_cast<VTermValue*>(value)->boolean != 0;
    return 1;
}

int Emulator::onBell(void* user) {
    ++static_cast<Emulator*>(user)->bells_;
    return 1;
}

// Only the fact that a line left the top is counted; its cells are not kept.
int Emulator::onPushLine(int, const void*, void* user) {
    ++static_cast<Emulator*>(user)->scrolledOff_;
    return 1;
}

void Emulator::feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

EmulatedCell Emulator::cell(int row, int col) const {
    VTermScreenCell c{};
    // libvterm counts rows and columns from 0, the model from 1.
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    EmulatedCell e;
    e.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    e.fg = colourNumber(c.fg);
    e.bg = colourNumber(c.bg);
    e.bold = c.attrs.bold != 0;
    e.blink = c.attrs.blink != 0;
    e.reverse = c.attrs.reverse != 0;
    return e;
}

Position Emulator::cursor() const {
    VTermPos pos{};
    // The position belongs to libvterm's state layer; obtaining it again returns the one that the
    // screen already uses.
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return Position{pos.row + 1, pos.col + 1};
}

::testing::AssertionResult showsModel(const Emulator& emulator, const Screen& model, const TerminalDescription& d,
                                      TerminalSize size, bool glyphsToo) {
    // Only the part that both the terminal and the model have is compared with the model. Terminal
    // cells beyond it must merely be blank, and model rows or columns that do not fit are not
    // looked at.
    const int rows = std::min(size.rows, Screen::rows);
    const int cols = std::min(size.cols, Screen::cols);
    for (int r = 1; r <= size.rows; ++r) {
        for (int c = 1; c <= size.cols; ++c) {
            const EmulatedCell seen = emulator.cell(r, c);
            std::ostringstream where;
            where << "row " << r << " column " << c << ": ";
            if (r > rows || c > cols) {
                if (seen.glyph != U' ')
                    return ::testing::AssertionFailure() << where.str() << "outside the screen, shows "
                                                         << utf8Of(seen.glyph);
                continue;
            }
            // A terminal that wraps at once has its bottom-right cell written
            // only by inserting a character: writing it would scroll it.
            if (d.am && !d.xenl && !d.ich.present() && !d.ich1.present() && size.cols == Screen::cols &&
                r == size.rows && c == cols)
                continue;
            const Cell& cell = model.at(r, c);
            const char32_t glyph = cp437Glyph(cell.ch);
            // Decided by the glyph and not by the byte, so any byte whose glyph is a space counts
            // as blank.
            const bool blank = glyph == U' ';
            if (glyphsToo && seen.glyph != glyph)
                return ::testing::AssertionFailure() << where.str() << "shows \"" << utf8Of(seen.glyph)
                                                     << "\", the model has \"" << utf8Of(glyph) << "\"";
            Expected want = expectedOf(d, cell.colour);
            Expected got = seenOf(d, seen);
            // Copying the seen values into `want` takes them out of the comparison below.
            // Background and reverse stay in it, so a blank on blue still has to be blue, or
            // reversed where there are no colours.
            if (blank) {  // a blank shows only its background
                want.fg = got.fg;
                want.blink = got.blink;
                want.bold = got.bold;
            }
            // seenOf has already put bold into the foreground number on eight-colour terminals, so
            // a missing bold still fails, as 4 against 12.
            if (d.colours != ColourDepth::None) want.bold = got.bold;  // bold is how bright comes out
            if (want.fg != got.fg || want.bg != got.bg || want.blink != got.blink || want.reverse != got.reverse ||
                want.bold != got.bold)
                return ::testing::AssertionFailure()
                       << where.str() << "shows " << describe(got) << ", the model has " << describe(want)
                       << " (byte " << int(cell.ch) << ", colour " << int(cell.colour.fg) << " on "
                       << int(cell.colour.bg) << ")";
        }
    }
    // Where civis is missing nothing can hide the cursor, so its visibility is not compared.
    if (d.civis.present() && emulator.cursorVisible() != model.cursorVisible())
        return ::testing::AssertionFailure() << "the cursor is " << (emulator.cursorVisible() ? "shown" : "hidden")
                                             << ", the model has it " << (model.cursorVisible() ? "shown" : "hidden");
    // The cursor is expected at the nearest place that fits: with 24 rows, a model cursor on row
    // 25 belongs on row 24.
    const Position want{std::min(model.cursor().row, rows), std::min(model.cursor().col, cols)};
    // A terminal that cannot hide the cursor has it where the model keeps it.
    if ((model.cursorVisible() || !d.civis.present()) && emulator.cursor() != want)
        return ::testing::AssertionFailure() << "the cursor is at " << emulator.cursor().row << ","
                                             << emulator.cursor().col << ", the model has it at " << want.row << ","
                                             << want.col;
    return ::testing::AssertionSuccess();
}

}  // namespace corvane::test
