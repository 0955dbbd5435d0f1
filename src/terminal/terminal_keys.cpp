#include "terminal/terminal_keys.h"

namespace corvane {

namespace {

constexpr char32_t esc = introducer::esc;
constexpr char32_t bel = 0x07;
constexpr char32_t c1StringTerminator = 0x9C;
// Longer than every key string a terminal sends: what goes past it is junk.
constexpr std::size_t longestKey = 16;

// Intermediate bytes are 0x20 to 0x2F and parameter bytes 0x30 to 0x3F. They are taken in any
// order, as this finds where a sequence ends and does not check its grammar.
bool isParameterOrIntermediate(char32_t ch) { return ch >= 0x20 && ch <= 0x3F; }
bool isFinal(char32_t ch) { return ch >= 0x40 && ch <= 0x7E; }

// The number row in the order of its Alt scan codes.
constexpr std::u32string_view numberRow = U"1234567890-=";

bool isLetter(char32_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool isDigit(char32_t ch) { return ch >= '0' && ch <= '9'; }

// rxvt ends a key with Shift in `$` (ESC [ 7 $, ESC [ 23 $), a byte that is
// an intermediate elsewhere: after `[` and a lone number it ends the
// sequence. A report with `$` (ESC [ 4 ; 2 $ y) has more than a number.
bool endsWithShift(std::u32string_view text, char32_t ch) {
    if (ch != '$' || text.size() < 2 || text[0] != '[') return false;
    for (const char32_t c : text.substr(1)) {
        if (!isDigit(c)) return false;
    }
    return true;
}

constexpr EscapeKey table[] = {
    // Cursor keys, normal and application mode.
    {"[A", KeyCode::extended(scan::up)},
    {"[B", KeyCode::extended(scan::down)},
    {"[C", KeyCode::extended(scan::right)},
    {"[D", KeyCode::extended(scan::left)},
    {"OA", KeyCode::extended(scan::up)},
    {"OB", KeyCode::extended(scan::down)},
    {"OC", KeyCode::extended(scan::right)},
    {"OD", KeyCode::extended(scan::left)},
    // Home and End: xterm, then vt220/screen/linux, then rxvt.
    {"[H", KeyCode::extended(scan::home)},
    {"[F", KeyCode::extended(scan::end)},
    {"OH", KeyCode::extended(scan::home)},
    {"OF", KeyCode::extended(scan::end)},
    {"[1~", KeyCode::extended(scan::home)},
    {"[4~", KeyCode::extended(scan::end)},
    {"[7~", KeyCode::extended(scan::home)},
    {"[8~", KeyCode::extended(scan::end)},
    {"[2~", KeyCode::extended(scan::insert)},
    {"[3~", KeyCode::extended(scan::del)},
    {"[5~", KeyCode::extended(scan::pageUp)},
    {"[6~", KeyCode::extended(scan::pageDown)},
    // Function keys: F1-F4 as vt100 and as vt220, the Linux console's F1-F5.
    {"OP", KeyCode::extended(scan::function(1))},
    {"OQ", KeyCode::extended(scan::function(2))},
    {"OR", KeyCode::extended(scan::function(3))},
    {"OS", KeyCode::extended(scan::function(4))},
    {"[11~", KeyCode::extended(scan::function(1))},
    {"[12~", KeyCode::extended(scan::function(2))},
    {"[13~", KeyCode::extended(scan::function(3))},
    {"[14~", KeyCode::extended(scan::function(4))},
    {"[15~", KeyCode::extended(scan::function(5))},
    {"[17~", KeyCode::extended(scan::function(6))},
    {"[18~", KeyCode::extended(scan::function(7))},
    {"[19~", KeyCode::extended(scan::function(8))},
    {"[20~", KeyCode::extended(scan::function(9))},
    {"[21~", KeyCode::extended(scan::function(10))},
    {"[23~", KeyCode::extended(scan::function(11))},
    {"[24~", KeyCode::extended(scan::function(12))},
    {"[[A", KeyCode::extended(scan::function(1))},
    {"[[B", KeyCode::extended(scan::function(2))},
    {"[[C", KeyCode::extended(scan::function(3))},
    {"[[D", KeyCode::extended(scan::function(4))},
    {"[[E", KeyCode::extended(scan::function(5))},
    {"[Z", KeyCode::extended(scan::shiftTab)},
    // The keypad in application mode sends its characters this way.
    {"OM", '\r'},
    {"Oj", '*'},
    {"Ok", '+'},
    {"Ol", ','},
    {"Om", '-'},
    {"On", '.'},
    {"Oo", '/'},
    {"Op", '0'},
    {"Oq", '1'},
    {"Or", '2'},
    {"Os", '3'},
    {"Ot", '4'},
    {"Ou", '5'},
    {"Ov", '6'},
    {"Ow", '7'},
    {"Ox", '8'},
    {"Oy", '9'},
    {"OX", '='},
};

// The keypad's corners are Home, PgUp, End and PgDn; these are the keypad-mode
// (smkx) strings, which the host switches on.
constexpr KeyCapability capabilities[] = {
    {"kcuu1", KeyCode::extended(scan::up), 87},
    {"kcud1", KeyCode::extended(scan::down), 61},
    {"kcub1", KeyCode::extended(scan::left), 79},
    {"kcuf1", KeyCode::extended(scan::right), 83},
    {"khome", KeyCode::extended(scan::home), 76},
    {"kend", KeyCode::extended(scan::end), 164},
    {"kich1", KeyCode::extended(scan::insert), 77},
    {"kdch1", KeyCode::extended(scan::del), 59},
    {"kpp", KeyCode::extended(scan::pageUp), 82},
    {"knp", KeyCode::extended(scan::pageDown), 81},
    {"kcbt", KeyCode::extended(scan::shiftTab), 148},
    {"kent", '\r', 165},
    {"kf1", KeyCode::extended(scan::function(1)), 66},
    {"kf2", KeyCode::extended(scan::function(2)), 68},
    {"kf3", KeyCode::extended(scan::function(3)), 69},
    {"kf4", KeyCode::extended(scan::function(4)), 70},
    {"kf5", KeyCode::extended(scan::function(5)), 71},
    {"kf6", KeyCode::extended(scan::function(6)), 72},
    {"kf7", KeyCode::extended(scan::function(7)), 73},
    {"kf8", KeyCode::extended(scan::function(8)), 74},
    {"kf9", KeyCode::extended(scan::function(9)), 75},
    {"kf10", KeyCode::extended(scan::function(10)), 67},
    {"kf11", KeyCode::extended(scan::function(11)), 216},
    {"kf12", KeyCode::extended(scan::function(12)), 217},
    {"ka1", KeyCode::extended(scan::home), 139},
    {"ka3", KeyCode::extended(scan::pageUp), 140},
    {"kb2", KeyCode{}, 141},
    {"kc1", KeyCode::extended(scan::end), 142},
    {"kc3", KeyCode::extended(scan::pageDown), 143},
    {"kbs", '\b', 55},
};

// Compares one character with one byte. The cast through unsigned char keeps a byte of 0x80 or
// above from being sign-extended into a huge char32_t.
bool sameText(std::u32string_view text, std::string_view ascii) {
    if (text.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != static_cast<char32_t>(static_cast<unsigned char>(ascii[i]))) return false;
    }
    return true;
}

}  // namespace

std::span<const EscapeKey> escapeKeys() { return table; }

std::span<const KeyCapability> keyCapabilities() { return capabilities; }

EscapeSequence::EscapeSequence(bool x10Mouse, char32_t introducedBy)
    : x10Mouse_(x10Mouse), eightBit_(introducedBy != introducer::esc) {
    if (introducedBy == introducer::csi) add('[');
    if (introducedBy == introducer::ss3) add('O');
}

// The first 16 characters are kept; a 17th sets beyondKeys_ instead, so that key() does not
// mistake the cut-off text for a whole key.
void EscapeSequence::keep(char32_t ch) {
    if (text_.size() < longestKey)
        text_ += ch;
    else
        beyondKeys_ = true;
}

// StringEscape counts as well: after an ESC inside a control string, anything but a backslash is
// still content of that string.
bool EscapeSequence::takesAnyByte() const {
    return form_ == Form::MouseReport || form_ == Form::ControlString || form_ == Form::StringEscape;
}

bool EscapeSequence::add(char32_t ch) {
    if (complete_) return false;
    switch (form_) {
        case Form::Start:
            // A second ESC starts a key of its own.
            if (ch == esc) return false;
            keep(ch);
            if (ch == '[')
                form_ = Form::Csi;
            else if (ch == 'O')
                form_ = Form::Ss3;
            else if (ch == ']' || ch == 'P' || ch == '_' || ch == '^')
                form_ = Form::ControlString;
            else
                complete_ = true;
            return true;
        case Form::Ss3:
            if (ch < 0x20 || ch > 0x7E) return false;
            keep(ch);
            complete_ = true;
            return true;
        case Form::Csi:
            // The Linux console's function keys have a second [.
            if (text_ == U"[" && ch == '[') {
                keep(ch);
                form_ = Form::LinuxFunction;
                return true;
            }
            if (isParameterOrIntermediate(ch)) {
                if (!beyondKeys_ && endsWithShift(text_, ch)) complete_ = true;
                keep(ch);
                return true;
            }
            if (!isFinal(ch)) return false;
            if (ch == 'M' && x10Mouse_ && text_ == U"[") {
                // X10 mouse report: button, column and row, each a character.
                form_ = Form::MouseReport;
                coordinatesLeft_ = 3;
                return true;
            }
            keep(ch);
            complete_ = true;
            return true;
        case Form::LinuxFunction:
            if (!isFinal(ch)) return false;
            keep(ch);
            complete_ = true;
            return true;
        case Form::MouseReport:
            complete_ = --coordinatesLeft_ == 0;
            return true;
        case Form::StringEscape:
            if (ch == '\\') {
                complete_ = true;
                return true;
            }
            // Any other ESC inside the string is part of it.
            form_ = Form::ControlString;
            stringContent_ = true;
            return add(ch);
        case Form::ControlString:
            if (ch == bel || ch == c1StringTerminator) {
                complete_ = true;
            } else if (ch == esc) {
                form_ = Form::StringEscape;
            } else {
                stringContent_ = true;
            }
            return true;
    }
    return false;
}

std::optional<KeyText> EscapeSequence::key(std::span<const KeyString> terminalKeys) const {
    if (beyondKeys_ || form_ == Form::MouseReport || form_ == Form::StringEscape) return std::nullopt;
    // A string's introducer alone, once nothing more came, was Alt and that key.
    if (form_ == Form::ControlString && (stringContent_ || complete_)) return std::nullopt;
    if (text_.empty()) return keys::escape;
    for (const EscapeKey& k : escapeKeys()) {
        if (sameText(text_, k.afterEsc)) return k.key.text();
    }
    for (const KeyString& k : terminalKeys) {
        if (sameText(text_, k.afterEsc)) return k.key;
    }
    if (text_.size() == 1 && !eightBit_) {
        const char32_t ch = text_[0];
        if (isLetter(ch)) return extendedKey(scan::altLetter(static_cast<char>(ch)));
        if (const auto at = numberRow.find(ch); at != std::u32string_view::npos) {
            return extendedKey(scan::altNumberRow(at));
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace corvane
