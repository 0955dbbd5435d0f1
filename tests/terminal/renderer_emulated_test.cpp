// The renderer's bytes fed to an emulated terminal: after every frame it
// must show the model, whatever the edits, on every kind of terminal.
#include <random>

#include <gtest/gtest.h>

#include "terminal/hand_over.h"
#include "terminal/renderer.h"
#include "terminal/renderer_emulator.h"
#include "terminal/renderer_terminals.h"

namespace corvane::test {

namespace {

// Edits as the program makes them, and some it never makes: every byte,
// blinking and background colours, scrolling, clearing, the cursor shown
// and hidden anywhere.
void randomEdits(Screen& s, std::mt19937& rng, int count) {
    // Both ends are included, so each range below is written with the last value it may give.
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < count; ++i) {
        // Twenty outcomes share eight cases and the default: 8 to 19 fall to the default, so
        // twelve edits in twenty write a short run of bytes and the rarer operations are mixed in
        // between.
        switch (pick(0, 19)) {
            case 0:
                // Foregrounds from 16 up are the blinking ones, and of the background only the low
                // three bits are expected to show (see expectedOf).
                s.setColour(Colour{static_cast<std::uint8_t>(pick(0, 31)), static_cast<std::uint8_t>(pick(0, 15))});
                break;
            case 1:
            case 2:
                s.setColour(Colour{static_cast<std::uint8_t>(pick(11, 15)), 0});
                break;
            case 3:
                s.moveCursor(Position{pick(1, 25), pick(1, 80)});
                break;
            case 4:
                s.setCursorVisible(pick(0, 1) == 1);
                break;
            case 5:
                // One edit in 200 on average (1/20 times 1/10): clearing more often would leave
                // little on the screen for later edits to change.
                if (pick(0, 9) == 0) s.clear();
                break;
            case 6:
                s.endLine();
                break;
            case 7:  // a whole row's width of one byte: runs, blanks, erasing
                for (int k = pick(1, 80); k > 0; --k) s.put(pick(0, 3) == 0 ? ' ' : static_cast<std::uint8_t>(pick(0, 255)));
                break;
            default:
                for (int k = pick(1, 12); k > 0; --k) s.put(static_cast<std::uint8_t>(pick(0, 255)));
                break;
        }
    }
}

// One run of the edit test: a terminal's description together with the size of the emulated screen
// it is tried on.
struct Case {
    NamedTerminal terminal;
    TerminalSize size;
};

// Seven terminals by three sizes give 21 cases. Moves in randomEdits go as far as row 25 and
// column 80, so 24 rows cut the picture off at the bottom, and 30 by 100 leaves a margin that
// showsModel requires to stay blank.
std::vector<Case> cases() {
    std::vector<Case> all;
    for (const NamedTerminal& t : everyTerminal()) {
        for (TerminalSize size : {TerminalSize{25, 80}, TerminalSize{24, 80}, TerminalSize{30, 100}})
            all.push_back({t, size});
    }
    return all;
}

}  // namespace

TEST(RendererEmulated, EverySeriesOfEditsShowsTheModel) {
    for (const Case& k : cases()) {
        SCOPED_TRACE(k.terminal.name + " " + std::to_string(k.size.cols) + "x" + std::to_string(k.size.rows));
        const TerminalDescription& d = k.terminal.description;
        const GlyphTable glyphs = glyphsOf(d);
        // The seed is fixed and the generator is made anew for each case, so every terminal and
        // size gets the same series of edits and a failure comes back on the next run.
        std::mt19937 rng(7);
        Emulator emulator(k.size, true);
        Screen model;
        TerminalPicture shown;
        emulator.feed(takeOverSequence(d));
        for (int frame = 0; frame < 60; ++frame) {
            // The first frame fills the screen with 80 edits; the 59 after it make 6 each, which
            // tries the small differences between one frame and the next.
            randomEdits(model, rng, frame == 0 ? 80 : 6);
            // Only the renderer's record is touched here. The emulator still holds the cells of
            // frame 29, so the next render has to come out right on top of them.
            if (frame == 30) forgetPicture(shown);
            emulator.feed(render(shown, model, d, glyphs, k.size));
            ASSERT_TRUE(showsModel(emulator, model, d, k.size)) << "after frame " << frame;
            // The render above must have brought `shown` up to date. If it had not, this second
            // call with the same model would send bytes again.
            ASSERT_EQ(render(shown, model, d, glyphs, k.size), "") << "an unchanged model costs nothing";
        }
        // Counted over all 60 frames. The random bytes include 7 and 10, which would ring or move
        // down a line if they reached the terminal as they are.
        EXPECT_EQ(emulator.bells(), 0);
        EXPECT_EQ(emulator.linesScrolledOff(), 0);
    }
}

TEST(RendererEmulated, EveryByteShowsAsItsGlyphAndNeverActs) {
    Screen model;
    model.setColour(Colour{15, 0});
    for (int b = 0; b < 256; ++b) {
        // Four rows of 64 bytes, with an empty row after each: byte 200 goes to row 1 + 3 * 2 = 7,
        // column 1 + 8 = 9. A byte that acted as a control code would disturb cells or the cursor
        // and fail the comparison.
        model.moveCursor(Position{1 + b / 64 * 2, 1 + b % 64});
        model.put(static_cast<std::uint8_t>(b));
    }
    model.moveCursor(Position{12, 7});
    model.setCursorVisible(true);
    for (const NamedTerminal& t : everyTerminal()) {
        SCOPED_TRACE(t.name);
        Emulator emulator(TerminalSize{}, true);
        TerminalPicture shown;
        emulator.feed(render(shown, model, t.description, glyphsOf(t.description), TerminalSize{}));
        EXPECT_TRUE(showsModel(emulator, model, t.description, TerminalSize{}));
        EXPECT_EQ(emulator.bells(), 0);
        EXPECT_EQ(emulator.linesScrolledOff(), 0);
    }
}

TEST(RendererEmulated, TheLastPictureStaysOnTheNormalScreen) {
    for (const NamedTerminal& t : everyTerminal()) {
        SCOPED_TRACE(t.name);
        std::mt19937 rng(11);
        Screen model;
        randomEdits(model, rng, 200);
        model.moveCursor(Position{14, 9});
        model.setCursorVisible(false);
        Emulator emulator(TerminalSize{}, true);
        TerminalPicture shown;
        const GlyphTable glyphs = glyphsOf(t.description);
        emulator.feed(takeOverSequence(t.description));
        emulator.feed(render(shown, model, t.description, glyphs, TerminalSize{}));
        emulator.feed(handBackSequence(t.description, glyphs, model, TerminalSize{}, true));
        // After the hand-back the cursor is shown, at the start of the row
        // below the model's (the prompt's place).
        model.setCursorVisible(true);
        model.moveCursor(Position{15, 1});
        EXPECT_TRUE(showsModel(emulator, model, t.description, TerminalSize{}));
        EXPECT_EQ(emulator.linesScrolledOff(), 0);
    }
}

}  // namespace corvane::test
