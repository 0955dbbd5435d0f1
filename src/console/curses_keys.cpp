// Keys: the terminal library's key codes and what the terminal sends, as
// key texts.
#include <cerrno>
#include <string>

#include "curses_terminal.h"
#include "terminal_keys.h"

namespace corvane {

namespace {

// The ncurses codes for the keys of the escape-sequence table, so that
// ncurses itself decodes the forms its terminal description lacks.
int cursesCodeFor(const KeyText& key) {
    static const int candidates[] = {KEY_UP,    KEY_DOWN,  KEY_LEFT,  KEY_RIGHT, KEY_HOME,  KEY_END,   KEY_IC,
                                     KEY_DC,    KEY_PPAGE, KEY_NPAGE, KEY_BTAB,  KEY_ENTER, KEY_F(1),  KEY_F(2),
                                     KEY_F(3),  KEY_F(4),  KEY_F(5),  KEY_F(6),  KEY_F(7),  KEY_F(8),  KEY_F(9),
                                     KEY_F(10), KEY_F(11), KEY_F(12)};
    for (const int code : candidates) {
        if (keyTextForCode(code) == key) return code;
    }
    return 0;
}

}  // namespace

std::optional<KeyText> keyTextForCode(int cursesKeyCode) {
    switch (cursesKeyCode) {
        case KEY_UP: return extendedKey(scan::up);
        case KEY_DOWN: return extendedKey(scan::down);
        case KEY_LEFT: return extendedKey(scan::left);
        case KEY_RIGHT: return extendedKey(scan::right);
        case KEY_HOME:
        case KEY_A1: return extendedKey(scan::home);
        case KEY_END:
        case KEY_C1: return extendedKey(scan::end);
        case KEY_PPAGE:
        case KEY_A3: return extendedKey(scan::pageUp);
        case KEY_NPAGE:
        case KEY_C3: return extendedKey(scan::pageDown);
        case KEY_IC: return extendedKey(scan::insert);
        case KEY_DC: return extendedKey(scan::del);
        case KEY_BACKSPACE: return keys::backspace;
        case KEY_ENTER: return keys::enter;
        case KEY_BTAB: return extendedKey(15);  // Shift+Tab
        default: break;
    }
    if (cursesKeyCode >= KEY_F(1) && cursesKeyCode <= KEY_F(12)) return extendedKey(scan::function(cursesKeyCode - KEY_F0));
    return std::nullopt;
}

void CursesHost::Terminal::learnKeys() {
    // The key sequences terminals send mean the same everywhere: those the
    // terminal description lacks are added, and those it names otherwise
    // keep the sequence's meaning.
    for (const EscapeKey& k : escapeKeys()) {
        const std::string sequence = "\x1b" + std::string(k.afterEsc);
        const int code = key_defined(sequence.c_str());
        if (code > 0) {
            if (keyTextForCode(code) != k.key) codeMeaning[code] = k.key;
        } else if (code == 0) {
            // Keypad characters have no code of their own: EscapeSequence
            // decodes them.
            if (const int standard = cursesCodeFor(k.key)) define_key(sequence.c_str(), standard);
        }
    }
}

std::optional<KeyText> CursesHost::Terminal::keyTextFor(int code) const {
    if (const auto it = codeMeaning.find(code); it != codeMeaning.end()) return it->second;
    return keyTextForCode(code);
}

std::optional<Raw> CursesHost::Terminal::readRaw() {
    if (pushedBack) {
        const Raw raw = *pushedBack;
        pushedBack.reset();
        return raw;
    }
    wint_t ch = 0;
    errno = 0;
    const int rc = wget_wch(pad, &ch);
    if (rc == ERR) {
        // Without input ncurses returns ERR and leaves errno alone; a
        // terminal that has gone away fails the read.
        if (errno == EIO || errno == ENXIO || errno == EBADF) hangUp();
        return std::nullopt;
    }
    ++reads;
    return Raw{rc == KEY_CODE_YES, static_cast<std::uint32_t>(ch)};
}

std::optional<KeyText> CursesHost::Terminal::readEscape() {
    EscapeSequence sequence;
    bool first = true;
    while (!sequence.complete()) {
        // ncurses waited for the first character after ESC already; the
        // rest of a longer sequence may still be on its way.
        if (!first) wtimeout(pad, escapeDelayMs);
        const auto raw = readRaw();
        if (!first) wtimeout(pad, 0);
        if (!raw) break;
        if (raw->keyCode) {
            // Alt with a key that has a code of its own: no key the console knows.
            if (first && raw->value != KEY_RESIZE) return std::nullopt;
            pushedBack = raw;
            break;
        }
        if (!sequence.add(raw->value)) {
            pushedBack = raw;
            break;
        }
        first = false;
    }
    return sequence.key();
}

std::optional<KeyText> CursesHost::Terminal::nextKey() {
    for (;;) {
        const auto raw = readRaw();
        if (!raw) return std::nullopt;
        if (raw->keyCode) {
            if (raw->value == KEY_RESIZE) {
                // ncurses has taken the new size; pads keep theirs, so the
                // picture is only painted again.
                repaint();
                continue;
            }
            if (auto key = keyTextFor(static_cast<int>(raw->value))) return key;
            continue;
        }
        if (raw->value == '\f') {  // Ctrl+L: the screen painted again
            repaint();
            continue;
        }
        if (raw->value == 0x1B) {
            if (auto key = readEscape()) return key;
            continue;
        }
        if (auto key = keyTextForChar(raw->value)) return key;
    }
}

}  // namespace corvane
