#include "web/browser_keys.h"

#include <array>
#include <cstdint>

#include "console/char_key.h"

namespace corvane {

namespace {

struct NamedKey {
    std::string_view name;
    std::uint8_t scanCode;
};

constexpr std::array<NamedKey, 10> movementKeys = {{
    {"ArrowUp", scan::up},
    {"ArrowDown", scan::down},
    {"ArrowLeft", scan::left},
    {"ArrowRight", scan::right},
    {"Home", scan::home},
    {"End", scan::end},
    {"PageUp", scan::pageUp},
    {"PageDown", scan::pageDown},
    {"Insert", scan::insert},
    {"Delete", scan::del},
}};

// The code point of a `key` that is one character, in UTF-8 as the page
// hands it over; nothing for a key's name ("Enter", "Dead").
std::optional<char32_t> singleCharacter(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(key[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (key.size() != length) return std::nullopt;
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<unsigned char>(key[i]) & 0x3F);
    return c;
}

// The PC's scan code of a key without a character, or 0.
std::uint8_t scanCodeOf(std::string_view key) {
    for (const NamedKey& named : movementKeys)
        if (named.name == key) return named.scanCode;
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        int n = 0;
        for (const char c : key.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12 && key[1] != '0') return scan::function(n);
    }
    return 0;
}

// The number row's keys by their place, in the order of their Alt scan codes.
int numberRowIndex(std::string_view code) {
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return code[5] == '0' ? 9 : code[5] - '1';
    }
    if (code == "Minus") return 10;
    if (code == "Equal") return 11;
    return -1;
}

bool isLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The letter of a key pressed with Ctrl, in lower case: the one typed, as the
// other hosts go by it (with Shift it is the capital); by the key's place
// only where the layout gives no Latin letter there (a Cyrillic one on KeyC).
char ctrlLetter(std::optional<char32_t> typed, std::string_view code) {
    if (typed && isLatinLetter(*typed)) return static_cast<char>(*typed | 0x20);
    if (code.size() == 4 && code.starts_with("Key")) return static_cast<char>(code[3] | 0x20);
    return 0;
}

KeyDecision key(KeyText text) { return {KeyDecision::Kind::Key, std::move(text)}; }
KeyDecision browsers() { return {}; }

KeyDecision character(char32_t c) {
    if (std::optional<KeyText> text = keyTextForChar(c)) return key(std::move(*text));
    return browsers();
}

}  // namespace

KeyDecision decideBrowserKey(const BrowserKey& e) {
    const std::optional<char32_t> typed = singleCharacter(e.key);
    // Ctrl+Break: browsers name it Cancel (Windows) or Pause with Ctrl (Linux).
    if (e.key == "Cancel" || (e.ctrl && e.key == "Pause")) return {KeyDecision::Kind::Break, {}};
    if (e.meta) return browsers();
    const bool altGr = e.ctrl && e.alt;
    if (e.ctrl && !altGr) {
        const char letter = ctrlLetter(typed, e.code);
        if (letter == 'c') return e.textSelected ? browsers() : KeyDecision{KeyDecision::Kind::Break, {}};
        return letter == 'h' ? key(keys::backspace) : browsers();
    }
    if (e.alt && !altGr && typed && *typed < 0x80) {
        // Alt keeps the character on Windows and Linux; a Mac's Option
        // changes it, and then the character counts, as on a Mac terminal.
        const char c = static_cast<char>(*typed);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return key(extendedKey(scan::altLetter(c)));
        if (const int at = numberRowIndex(e.code); at >= 0) {
            return key(extendedKey(scan::altNumberRow(at)));
        }
        return browsers();
    }
    if (typed) return character(*typed);
    if (e.alt && !altGr) return browsers();
    if (e.key == "Escape") return key(keys::escape);
    if (e.key == "Tab") return e.ctrl ? browsers() : key(e.shift ? extendedKey(scan::shiftTab) : KeyText("\t"));
    if (altGr) return browsers();
    if (e.key == "Enter") return key(keys::enter);
    if (e.key == "Backspace") return key(keys::backspace);
    if (e.shift) return browsers();
    if (const std::uint8_t code = scanCodeOf(e.key); code != 0) return key(extendedKey(code));
    return browsers();
}

}  // namespace corvane
