// The renderer's exact bytes for small, telling changes.
#include <algorithm>
#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "hosting/size_notice.h"
#include "terminal/cursor_moves.h"
#include "terminal/glyphs.h"
#include "terminal/hand_over.h"
#include "terminal/renderer.h"
#include "terminal/renderer_emulator.h"
#include "terminal/renderer_terminals.h"

namespace corvane::test {

namespace {

// A frame in a UTF-8 locale.
std::string frame(TerminalPicture& shown, const Screen& model, const TerminalDescription& d, TerminalSize size = {}) {
    return render(shown, model, d, glyphsOf(d), size);
}

// A terminal that already shows a blank screen, cursor hidden at the top left.
TerminalPicture blankShown(const TerminalDescription& d, const GlyphTable& glyphs, TerminalSize size = {}) {
    TerminalPicture shown;
    render(shown, Screen{}, d, glyphs, size);
    return shown;
}

TerminalPicture blankShown(const TerminalDescription& d, TerminalSize size = {}) {
    return blankShown(d, glyphsOf(d), size);
}

// Cells written in place, the cursor left after them (at most column 80):
// never a wrap or a scroll.
void write(Screen& s, int row, int col, std::string_view text, Colour colour) {
    s.setColour(colour);
    for (char ch : text) {
        s.moveCursor(Position{row, col++});
        s.overwrite(static_cast<std::uint8_t>(ch));
    }
    s.moveCursor(Position{row, std::min(col, Screen::cols)});
}

constexpr Colour yellow{14, 0};
constexpr Colour magenta{13, 0};
constexpr Colour white{15, 0};

}  // namespace

TEST(RendererBytes, AFrameOntoAnUnknownTerminalClearsItInTheFirstColours) {
    Screen blank;
    TerminalPicture shown;
    EXPECT_EQ(frame(shown, blank, xterm256color(), {}), "\x1b[?25l\x1b[0;40m\x1b[H\x1b[2J");
    EXPECT_EQ(frame(shown, blank, xterm256color(), {}), "");

    // The clear already sets the colours of the first text.
    Screen title;
    write(title, 1, 1, "Hi", Colour{12, 0});
    shown = TerminalPicture{};
    EXPECT_EQ(frame(shown, title, xterm256color(), {}), "\x1b[?25l\x1b[0;91;40m\x1b[H\x1b[2JHi");
}

TEST(RendererBytes, OneChangedCellCostsAMoveAColourAndItsByte) {
    TerminalPicture shown = blankShown(xterm256color());
    Screen model;
    write(model, 5, 10, "X", yellow);
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "\x1b[5;10H\x1b[93mX");
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "");
    // The same byte in the same colour again: nothing to send.
    write(model, 5, 10, "X", yellow);
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "");
}

TEST(RendererBytes, ColourRunsSendOneSequenceEachAndNothingBetweenSameColours) {
    TerminalPicture shown = blankShown(xterm256color());
    Screen model;
    write(model, 3, 1, "AB", yellow);
    write(model, 3, 3, "CD", magenta);
    write(model, 3, 5, "EF", yellow);
    write(model, 3, 9, "GH", yellow);  // two unchanged blanks between: written over
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "\n\n\x1b[93mAB\x1b[95mCD\x1b[93mEF  GH");
}

TEST(RendererBytes, EightColoursShowBrightAsBoldAndResetToLeaveIt) {
    TerminalPicture shown = blankShown(xterm());
    Screen model;
    write(model, 1, 1, "A", yellow);
    write(model, 1, 2, "B", Colour{6, 0});
    write(model, 1, 3, "C", Colour{6, 1});
    EXPECT_EQ(frame(shown, model, xterm(), {}), "\x1b[1;33mA\x1b[0;33;40mB\x1b[44mC");
}

TEST(RendererBytes, NonStandardSetafGoesCapabilityByCapability) {
    TerminalPicture shown;
    Screen model;
    write(model, 1, 1, "A", yellow);
    write(model, 1, 2, "B", Colour{13, 1});
    EXPECT_EQ(frame(shown, model, rxvtUnicode(), {}),
              "\x1b[?25l\x1b[m\x1b(B\x1b[38;5;11m\x1b[48;5;0m\x1b[H\x1b[2JA\x1b[38;5;13m\x1b[48;5;4mB");
}

TEST(RendererBytes, BlanksAreErasedOnlyWhereErasingPaintsTheBackground) {
    for (const bool bce : {true, false}) {
        SCOPED_TRACE(bce ? "xterm-256color" : "tmux-256color");
        const TerminalDescription d = bce ? xterm256color() : tmux256color();
        TerminalPicture shown = blankShown(d);
        Screen model;
        write(model, 5, 1, "Hello world", white);
        frame(shown, model, d, {});
        write(model, 5, 6, "      ", white);
        EXPECT_EQ(frame(shown, model, d, {}), bce ? "\x1b[5D\x1b[K" : "\x1b[5D     ");
    }
    // Without bce the clear paints the terminal's own background: every
    // black blank is written.
    TerminalPicture shown;
    const std::string first = frame(shown, Screen{}, tmux256color(), {});
    EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 25 * 80);
}

TEST(RendererBytes, ALongRunOfBlanksIsErasedInPlace) {
    TerminalPicture shown = blankShown(xterm256color());
    Screen model;
    write(model, 2, 1, std::string(40, 'x') + "end", white);
    frame(shown, model, xterm256color(), {});
    write(model, 2, 1, std::string(40, ' '), white);
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "\r\x1b[40X");
}

TEST(RendererBytes, TheBottomRightCellOfATerminalThatWrapsAtOnceIsInsertedOrNeverWritten) {
    TerminfoEntry withoutInsert = ansiEntry();
    withoutInsert.ich = withoutInsert.ich1 = "";
    const TerminalDescription noInsert = describe(withoutInsert, "ansi");
    for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{24, 80}}) {
        SCOPED_TRACE(size.rows);
        const std::string at79 = "\x1b[" + std::to_string(size.rows) + ";79H";
        Screen model;
        write(model, size.rows, 79, "YZ", white);
        // Z written before the corner, then pushed into it by inserting Y.
        TerminalPicture shown = blankShown(ansi(), size);
        EXPECT_EQ(frame(shown, model, ansi(), size), at79 + "\x1b[1;37mZ\x1b[D\x1b[1@Y");
        EXPECT_EQ(frame(shown, model, ansi(), size), "");
        write(model, size.rows, 80, "W", white);
        EXPECT_EQ(frame(shown, model, ansi(), size), "\x1b[DW\x1b[D\x1b[1@Y");
        // Without insertion the corner is left alone.
        TerminalPicture plain = blankShown(noInsert, size);
        EXPECT_EQ(frame(plain, model, noInsert, size), at79 + "\x1b[1;37mY");
        EXPECT_EQ(frame(plain, model, noInsert, size), "");
    }
    // With xenl it is written; after the last column the cursor's place is
    // not certain, so the next cell is reached by an absolute move.
    Screen model;
    write(model, 24, 80, "Q", white);
    write(model, 25, 1, "R", white);
    write(model, 25, 79, "YZ", white);
    TerminalPicture shown = blankShown(xterm256color());
    EXPECT_EQ(frame(shown, model, xterm256color(), {}), "\x1b[24;80H\x1b[97mQ\x1b[25;1HR\x1b[77CYZ");
    EXPECT_FALSE(shown.cursorKnown);
}

// Where erasing paints the background, the clear may leave the corner as
// the model has it: the cell before it is then written like any other.
TEST(RendererBytes, AfterAClearTheCellBeforeABlankCornerIsWritten) {
    TerminfoEntry erasing = ansiEntry();
    erasing.bce = true;
    const TerminalDescription d = describe(erasing, "ansi");
    Screen model;
    write(model, 25, 79, "Y", white);
    TerminalPicture shown;
    Emulator emulator(TerminalSize{}, true);
    emulator.feed(frame(shown, model, d));
    EXPECT_EQ(emulator.cell(25, 79).glyph, U'Y');
    EXPECT_EQ(frame(shown, model, d), "");
}

TEST(RendererBytes, LineDrawingOutsideUtf8UsesTheAlternateSet) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    Screen model;
    write(model, 1, 1, "\xc4\xc4" "A\xb3", white);
    struct Row {
        const char* name;
        TerminalDescription d;
        bool utf8;
        std::string bytes;
    };
    const std::vector<Row> table = {
        {"xterm", xterm256color(), false, "\x1b(0qq\x1b(BA\x1b(0x"},
        {"linux", linuxConsole(), false, "\x0eqq\x0f" "A\x0ex"},
        {"vt220 (padding dropped)", vt220(), false, "\x1b(0qq\x1b(BA\x1b(0x"},
        // ansi's set holds the PC's own bytes: ASCII stand-ins instead.
        {"ansi", ansi(), false, "--A|"},
        {"UTF-8", xterm256color(), true, "\xe2\x94\x80\xe2\x94\x80" "A\xe2\x94\x82"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        const GlyphTable glyphs = glyphsOf(row.d, row.utf8);
        TerminalPicture shown = blankShown(row.d, glyphs);
        std::string bytes = render(shown, model, row.d, glyphs, {});
        // Only the cell bytes are compared: drop the colour sequence.
        const std::size_t m = bytes.find('m');
        ASSERT_NE(m, std::string::npos);
        EXPECT_EQ(bytes.substr(m + 1), row.bytes);
    }
    // The emulated xterm draws them as lines.
    const TerminalDescription d = xterm256color();
    Emulator emulator(TerminalSize{}, false);
    TerminalPicture shown;
    emulator.feed(render(shown, model, d, glyphsOf(d, false), {}));
    EXPECT_EQ(emulator.cell(1, 1).glyph, U'─');
    EXPECT_EQ(emulator.cell(1, 3).glyph, U'A');
    EXPECT_EQ(emulator.cell(1, 4).glyph, U'│');
}

TEST(RendererBytes, NoByteOfACellReachesTheTerminalAsAControl) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    Screen model;
    model.setColour(white);
    for (int b = 0; b < 256; ++b) {
        model.moveCursor(Position{1 + b / 64 * 2, 1 + b % 64});
        model.put(static_cast<std::uint8_t>(b));
    }
    for (const NamedTerminal& t : everyTerminal()) {
        SCOPED_TRACE(t.name);
        const GlyphTable glyphs = glyphsOf(t.description, false);
        TerminalPicture shown;
        const std::string bytes = render(shown, model, t.description, glyphs, {});
        // Outside UTF-8 every cell is one printable ASCII byte, so any other
        // byte belongs to a capability: those are ESC sequences, CR, LF,
        // backspace and the shifts SO/SI.
        for (char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            EXPECT_TRUE((b >= 0x20 && b < 0x7F) || b == 0x1b || b == '\r' || b == '\n' || b == '\b' || b == 0x0e ||
                        b == 0x0f)
                << "byte " << int(b);
        }
        Emulator emulator(TerminalSize{}, false);
        emulator.feed(render(shown = TerminalPicture{}, model, t.description, glyphs, {}));
        for (int b = 32; b < 127; ++b)  // every printable byte where the model has it: nothing moved
            EXPECT_EQ(emulator.cell(1 + b / 64 * 2, 1 + b % 64).glyph, static_cast<char32_t>(b)) << "byte " << b;
        EXPECT_EQ(emulator.bells(), 0);
        EXPECT_EQ(emulator.linesScrolledOff(), 0);
    }
}

TEST(RendererBytes, TheCursorIsShownOnlyWhereTheModelHasItAndNeverMovedWhileHidden) {
    const TerminalDescription d = xterm256color();
    TerminalPicture shown = blankShown(d);
    Screen model;
    model.moveCursor(Position{22, 10});
    EXPECT_EQ(frame(shown, model, d, {}), "") << "a hidden cursor is not moved";
    model.setCursorVisible(true);
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[22;10H\x1b[?12l\x1b[?25h");
    // Typing at the cursor: the echo alone, the cursor left on.
    write(model, 22, 10, "abc", white);
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[97mabc");
    // A change elsewhere: hidden while painting, shown again after.
    write(model, 5, 1, "N", white);
    model.moveCursor(Position{22, 13});
    // cnorm has set the cursor's blinking already: showing it again only
    // undoes civis.
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[?25l\r\x1b[5dN\x1b[22;13H\x1b[?25h");
    // Hidden: hidden at once, and not moved.
    model.setCursorVisible(false);
    model.moveCursor(Position{1, 1});
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[?25l");
    // After Ctrl+L the terminal's cursor is not known: cnorm whole again.
    forgetPicture(shown);
    model.setCursorVisible(true);
    model.moveCursor(Position{22, 10});
    const std::string repaint = frame(shown, model, d, {});
    EXPECT_TRUE(repaint.ends_with("abc\b\b\b\x1b[?12l\x1b[?25h")) << repaint;
}

TEST(RendererBytes, OnceCnormIsInForceTheCursorIsHiddenAndShownByDectcemAlone) {
    // The Linux console's civis also makes the cursor's shape invisible, and
    // its cnorm makes it the default shape: sent whole the first time.
    const TerminalDescription d = linuxConsole();
    TerminalPicture shown = blankShown(d);
    Screen model;
    model.moveCursor(Position{22, 1});
    model.setCursorVisible(true);
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[21B\x1b[?25h\x1b[?0c");
    write(model, 5, 1, "N", white);
    model.moveCursor(Position{22, 1});
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[?25l\x1b[5d\x1b[1;37mN\x1b[17B\b\x1b[?25h");
}

TEST(RendererBytes, TheCursorIsMovedPastAFewCellsByWritingThemAgain) {
    const TerminalDescription d = xterm256color();
    TerminalPicture shown = blankShown(d);
    Screen model;
    write(model, 22, 1, "Enter score:", white);
    model.moveCursor(Position{22, 14});
    model.setCursorVisible(true);
    EXPECT_EQ(frame(shown, model, d, {}), "\x1b[21B\x1b[97mEnter score: \x1b[?12l\x1b[?25h");
    // Not where the cells between need another colour.
    write(model, 22, 13, "Z", yellow);
    EXPECT_EQ(frame(shown, model, d, {}), "\b\x1b[93mZ");
    write(model, 22, 12, "!", white);
    model.moveCursor(Position{22, 14});
    EXPECT_EQ(frame(shown, model, d, {}), "\b\b\x1b[97m!\x1b[C");
}

// The description's table of pens holds penFor's pen for every colour byte pair.
TEST(RendererBytes, TheDescriptionsPensArePenForsOnEveryTerminal) {
    for (const NamedTerminal& t : everyTerminal()) {
        for (int fg = 0; fg < 256; ++fg) {
            for (int bg = 0; bg < 256; ++bg) {
                const Colour c{static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
                ASSERT_EQ(t.description.pen(c), penFor(t.description, c)) << t.name << " " << fg << "/" << bg;
            }
        }
    }
}

TEST(RendererBytes, CheapestCursorMoves) {
    const TerminalDescription d = xterm256color();
    struct Row {
        Position from, to;
        std::string bytes;
    };
    const std::vector<Row> table = {
        {{5, 10}, {5, 11}, "\x1b[C"},      {{5, 10}, {5, 30}, "\x1b[20C"},  {{5, 10}, {5, 3}, "\x1b[7D"},
        {{5, 10}, {5, 9}, "\b"},           {{5, 10}, {6, 1}, "\r\n"},       {{5, 10}, {8, 1}, "\r\n\n\n"},
        {{5, 1}, {6, 1}, "\n"},            {{5, 10}, {1, 1}, "\x1b[H"},     {{5, 10}, {20, 40}, "\x1b[20;40H"},
        {{5, 10}, {4, 10}, "\x1b[A"},      {{5, 10}, {6, 10}, "\x1b[1B"},    {{5, 10}, {5, 10}, ""},
        {{5, 10}, {6, 2}, "\r\n\x1b[C"},
    };
    for (const Row& row : table) {
        EXPECT_EQ(cursorMove(d, row.from, row.to), row.bytes)
            << row.from.row << "," << row.from.col << " to " << row.to.row << "," << row.to.col;
    }
    EXPECT_EQ(cursorMove(d, std::nullopt, Position{5, 10}), "\x1b[5;10H");
    // A line feed is used only to reach column 1: the tty may add a CR.
    EXPECT_EQ(cursorMove(vt220(), Position{5, 10}, Position{6, 10}), "\x1b[1B");
}

// The bound below which the painter writes a gap without pricing the move:
// no move to the right along a row is shorter, on any terminal.
TEST(RendererBytes, NoMoveRightIsShorterThanTheShortestMoveRight) {
    for (const NamedTerminal& t : everyTerminal()) {
        const std::size_t least = shortestMoveRight(t.description);
        EXPECT_GT(least, 0u) << t.name;
        for (int from = 1; from < 80; ++from) {
            for (int to = from + 1; to <= 80; ++to) {
                ASSERT_GE(cursorMoveSize(t.description, Position{7, from}, Position{7, to}), least)
                    << t.name << " " << from << " to " << to;
            }
        }
    }
}

// The rows an emulated terminal shows, as text.
std::vector<std::string> rowsOf(const Emulator& emulator, TerminalSize size) {
    std::vector<std::string> rows;
    for (int r = 1; r <= size.rows; ++r) {
        std::string text;
        for (int c = 1; c <= size.cols; ++c) text += static_cast<char>(emulator.cell(r, c).glyph);
        rows.push_back(text);
    }
    return rows;
}

TEST(RendererBytes, ATooSmallTerminalShowsWhatFitsWithANoticeUntilItIsLargeEnough) {
    const TerminalDescription d = xterm256color();
    Screen model;
    write(model, 1, 1, "Record", yellow);
    write(model, 1, 55, "cut at sixty", yellow);
    model.setCursorVisible(true);
    const TerminalSize small{20, 60};
    TerminalPicture shown;
    Emulator emulator(small, true);
    const Screen noticed = withSizeNotice(model, small.rows, small.cols);
    emulator.feed(frame(shown, noticed, d, small));
    const std::vector<std::string> rows = rowsOf(emulator, small);
    EXPECT_EQ(rows[0], "Record" + std::string(48, ' ') + "cut at");
    EXPECT_EQ(rows[19], "Needs a window of at least 80 x 24; this one is 60 x 20.    ");
    EXPECT_EQ(emulator.cell(20, 1).bg, 1) << "bright white on red";
    EXPECT_FALSE(emulator.cursorVisible());
    EXPECT_EQ(emulator.linesScrolledOff(), 0);
    EXPECT_EQ(frame(shown, noticed, d, small), "");

    // Large enough again (the host forgets the picture on a resize): the
    // whole screen anew, no notice, the cursor back.
    for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{24, 80}}) {
        forgetPicture(shown);
        Emulator large(size, true);
        large.feed(frame(shown, model, d, size));
        EXPECT_TRUE(showsModel(large, model, d, size)) << size.rows << " rows";
    }
}

TEST(RendererBytes, TheNoticeIsWrappedToANarrowTerminal) {
    TerminalPicture shown;
    Emulator emulator(TerminalSize{10, 24}, true);
    emulator.feed(frame(shown, withSizeNotice(Screen{}, 10, 24), xterm256color(), TerminalSize{10, 24}));
    const std::vector<std::string> want = {
        "                        ", "                        ", "                        ",
        "                        ", "                        ", "                        ",
        "Needs a window of at    ", "least 80 x 24; this one ", "is 24 x 10.             ",
    };
    std::vector<std::string> rows = rowsOf(emulator, TerminalSize{10, 24});
    rows.erase(rows.begin());
    EXPECT_EQ(rows, want);
}

TEST(RendererBytes, TakeOverAndHandBack) {
    // The cursor set to cnorm's blinking (xterm) or shape (the Linux console)
    // while it is hidden: showing it later takes only ESC [ ? 25 h.
    EXPECT_EQ(takeOverSequence(xterm256color()), "\x1b[?1049h\x1b[22;0;0t\x1b[?1h\x1b=\x1b[?12l\x1b[?25l");
    EXPECT_EQ(takeOverSequence(linuxConsole()), "\x1b)0\x1b[?0c\x1b[?25l\x1b[10;800]\x1b[11;250]");
    EXPECT_EQ(takeOverSequence(ansi()), "");  // no civis: the cursor stays where the model has it
    for (const TerminalDescription& d : {xterm256color(), linuxConsole()}) {
        TerminalPicture shown;
        noteTakeOver(shown, d);
        Screen model;
        frame(shown, model, d, {});
        model.setCursorVisible(true);
        // The clear left the cursor at the top left, where the model has it.
        EXPECT_EQ(frame(shown, model, d, {}), "\x1b[?25h");
    }

    Screen model;
    write(model, 22, 1, "Answer: 12", white);
    model.moveCursor(Position{22, 11});
    const TerminalDescription xterm = xterm256color();
    const TerminalDescription linux = linuxConsole();
    const std::string back = handBackSequence(xterm, glyphsOf(xterm), model, {}, true);
    EXPECT_TRUE(back.starts_with("\x1b(B\x1b[m\x1b[?1l\x1b>\x1b[?1049l\x1b[23;0;0t\x1b[H\x1b[2J"))
        << "sgr0 (which ends the line-drawing set), rmkx, rmcup, then the picture";
    EXPECT_TRUE(back.ends_with("\x1b[22;11H\x1b[?12l\x1b[?25h\r\n")) << "the prompt starts a row of its own";
    model.moveCursor(Position{23, 1});
    EXPECT_TRUE(handBackSequence(xterm, glyphsOf(xterm), model, {}, false).ends_with("\x1b[23;1H\x1b[?12l\x1b[?25h"));
    EXPECT_TRUE(handBackSequence(linux, glyphsOf(linux), model, {}, false).ends_with("\x1b[?25h\x1b[?0c\x1b[10]\x1b[11]"));
}

}  // namespace corvane::test
