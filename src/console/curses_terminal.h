#pragma once

// The terminal the host has taken over: what it is, what it shows and what
// it has read. Its work is spread over the host's files by job: its life
// (curses_host.cpp), painting (curses_painting.cpp), keys (curses_keys.cpp)
// and the picture left behind (curses_last_picture.cpp).

#include <array>
#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "curses_glyphs.h"
#include "curses_host.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace corvane {

enum class ColourMode {
    sixteen,        // colours 8-15 exist
    eightWithBold,  // bright foregrounds as bold on colours 0-7
    none,
};

constexpr int escapeDelayMs = 25;  // a lone Esc arrives this much later

// One read from ncurses: a character or a key code.
struct Raw {
    bool keyCode = false;
    std::uint32_t value = 0;
};

// A terminfo string capability of the terminal set up last; nothing if it
// has none.
const char* capability(const char* name);

struct CursesHost::Terminal {
    SCREEN* screen = nullptr;
    WINDOW* pad = nullptr;
    bool linuxConsole = false;
    ColourMode colourMode = ColourMode::none;
    std::array<Glyph, 256> glyphs;

    // Colour pairs are made as the screen first needs them: an 8-colour
    // terminal has 64 pairs, and pair 0 is the terminal's default colours,
    // which are not necessarily light grey on black.
    std::array<short, 16 * 8> pairs{};
    std::array<bool, 16 * 8> pairMade{};
    short nextPair = 1;

    struct sigaction savedInt {};
    struct sigaction savedTerm {};
    struct sigaction savedHup {};

    // What the pad holds, so that an unchanged screen costs nothing.
    const Screen* model = nullptr;
    std::uint64_t shownVersion = 0;
    Position shownCursor{};
    bool shownCursorVisible = false;
    bool repaintAll = true;
    int cursorState = -1;

    // Key codes that stand for another key than their terminfo name says:
    // xterm's "upper left of keypad" is the keypad's 7 in application mode.
    std::map<int, KeyText> codeMeaning;
    std::optional<Raw> pushedBack;
    std::uint64_t reads = 0;
    bool hungUp = false;
    bool closed = false;

    void open();
    void learnKeys();
    std::optional<KeyText> keyTextFor(int code) const;
    void keepOnlyInterruptSignal();
    void installSignals();
    void restoreSignals();

    short pairFor(Colour c);
    attr_t attributesFor(Colour c) const;
    short terminalColour(int dos) const;
    void copyCells(const Screen& s);
    void present(const Screen& s);
    void setCursor(int state);
    void repaint();

    [[noreturn]] void hangUp();
    void checkEnding();
    std::optional<Raw> readRaw();
    std::optional<KeyText> readEscape();
    std::optional<KeyText> nextKey();
    std::optional<KeyText> waitKey(bool wakeOnBreak);
    void sleepUntil(double until);

    void close(const Screen& s);
    void handBack();
    std::string lastPicture(const Screen& s);
};

}  // namespace corvane
