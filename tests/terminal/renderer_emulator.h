#pragma once

// A terminal emulated by libvterm, fed the renderer's bytes, and the check
// that what it shows is the screen model, cell by cell, colour by colour,
// and the cursor.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "console/screen.h"
#include "terminal/terminal_description.h"
#include "terminal/terminal_size.h"

struct VTerm;
struct VTermScreen;

namespace corvane::test {

struct EmulatedCell {
    char32_t glyph = U' ';  // an erased cell shows a blank
    int fg = -1;            // the terminal's colour number, -1 its default
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

class Emulator {
public:
    Emulator(TerminalSize size, bool utf8);
    ~Emulator();
    Emulator(const Emulator&) = delete;
    Emulator& operator=(const Emulator&) = delete;

    void feed(const std::string& bytes);
    EmulatedCell cell(int row, int col) const;  // from 1
    Position cursor() const;
    bool cursorVisible() const { return cursorVisible_; }
    int bells() const { return bells_; }
    int linesScrolledOff() const { return scrolledOff_; }

private:
    static int onTermProp(int prop, void* value, void* user);
    static int onBell(void* user);
    static int onPushLine(int cols, const void* cells, void* user);

    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    int bells_ = 0;
    int scrolledOff_ = 0;
};

// Whether the emulator shows the model as this terminal should (code page
// 437 glyphs in UTF-8; colours, or on a monochrome terminal reverse video
// for backgrounds; blanks compared by what they show), within the part of
// the screen that fits, with nothing beyond it, and the cursor. Where
// `glyphsToo` is false only the colours and the cursor are compared.
::testing::AssertionResult showsModel(const Emulator& emulator, const Screen& model, const TerminalDescription& d,
                                      TerminalSize size, bool glyphsToo = true);

}  // namespace corvane::test
