#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One key press as the console hands it out: one character (code 1-255) for
// a key that produces a character, or a NUL followed by the key's IBM PC scan
// code for a key that produces none (arrows, function keys, Alt+letter).
using KeyText = std::string;

inline KeyText extendedKey(std::uint8_t scanCode) { return KeyText{'\0', static_cast<char>(scanCode)}; }
inline KeyText charKey(char c) { return KeyText(1, c); }
inline bool isExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }

// A key text as a constant table holds it, so that the table needs no
// construction at start-up: one character, or NUL and a scan code; none
// where `size` is 0.
struct KeyCode {
    char bytes[2] = {};
    std::uint8_t size = 0;
    constexpr KeyCode() = default;
    constexpr KeyCode(char c) : bytes{c, '\0'}, size(1) {}
    static constexpr KeyCode extended(std::uint8_t scanCode) {
        KeyCode k;
        k.bytes[1] = static_cast<char>(scanCode);
        k.size = 2;
        return k;
    }
    std::optional<KeyText> text() const {
        if (size == 0) return std::nullopt;
        return KeyText(bytes, size);
    }
};

namespace scan {
inline constexpr std::uint8_t f1 = 59;   // F1-F10 are 59-68
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t shiftTab = 15;
// Alt with the number row's keys, by their place: 1 ... 9, 0, -, = from 0.
inline std::uint8_t altNumberRow(int place) { return static_cast<std::uint8_t>(120 + place); }
// Alt+letter gives the letter key's scan code; 0 for a non-letter.
std::uint8_t altLetter(char letter);
constexpr std::uint8_t function(int n) { return n <= 10 ? static_cast<std::uint8_t>(f1 + n - 1) : (n == 11 ? f11 : f12); }
}  // namespace scan

namespace keys {
inline const KeyText enter = "\r";
inline const KeyText backspace = "\b";
inline const KeyText escape = "\x1b";
inline const KeyText left = extendedKey(scan::left);
// Ctrl+L: every host paints the whole screen again and keeps it from the
// program.
inline const KeyText repaint = "\f";
}  // namespace keys

// Readable names for key texts, for scripts and failure messages:
// "<enter>", "<bs>", "<esc>", "<left>", "<f1>", "<a-x>", "<scan15>" for
// another extended key, "<27>" for a raw code; any other key is itself. parseKeys("12<enter>") gives the three key texts.
std::string keyName(std::string_view key);
std::vector<KeyText> parseKeys(std::string_view script);

}  // namespace corvane
