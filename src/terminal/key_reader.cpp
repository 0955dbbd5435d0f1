#include "terminal/key_reader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "console/utf8.h"

namespace corvane {

namespace {

// Whether the locale's character set has no character at `c1`, a C1 control.
bool noCharacterAt(char32_t c1) {
    const char byte = static_cast<char>(c1);
    std::mbstate_t state{};
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, &byte, 1, &state);
    if (n == 1) return static_cast<char32_t>(wc) == c1;
    return n == static_cast<std::size_t>(-1) && MB_CUR_MAX == 1;
}

}  // namespace

KeyReader::KeyReader(std::vector<KeyString> terminalKeys, Decoding decoding)
    : terminalKeys_(std::move(terminalKeys)), ownUtf8_(decoding == Decoding::Utf8),
      x10Mouse_(std::none_of(terminalKeys_.begin(), terminalKeys_.end(),
                             [](const KeyString& k) { return k.afterEsc == "[M"; })),
      c1Csi_(!ownUtf8_ && noCharacterAt(introducer::csi)),
      c1Ss3_(!ownUtf8_ && noCharacterAt(introducer::ss3)) {}

void KeyReader::add(std::string_view bytes) {
    // What has been handed out is dropped once it is most of the buffer, so
    // a long paste costs a copy now and then, not one per key.
    if (at_ > 0 && at_ * 2 >= bytes_.size()) {
        before_ = bytes_[at_ - 1];
        bytes_.erase(0, at_);
        at_ = 0;
    }
    bytes_.append(bytes);
}

KeyReader::Decoded KeyReader::decodeAt(std::size_t at) const {
    const auto first = static_cast<unsigned char>(bytes_[at]);
    // Every locale in use agrees with ASCII; most bytes are that.
    if (first < 0x80) return {first, 1, true};
    if (ownUtf8_) {
        const Utf8Decoded d = decodeUtf8(std::string_view(bytes_).substr(at));
        return {d.ch, d.length, d.valid};
    }
    std::mbstate_t state{};
    wchar_t wc = 0;
    const std::size_t left = bytes_.size() - at;
    const std::size_t n = std::mbrtowc(&wc, bytes_.data() + at, left, &state);
    if (n == static_cast<std::size_t>(-2)) {
        // The bytes end inside a character, unless even MB_LEN_MAX bytes do
        // not make one.
        if (left >= MB_LEN_MAX) return {0, 1, false};
        return {0, 0, true};
    }
    if (n == static_cast<std::size_t>(-1) || n == 0) return {0, 1, false};
    return {static_cast<char32_t>(wc), n, true};
}

// Whether the byte at `at` begins a sequence: ESC, or CSI or SS3 in 8 bits
// where they are no characters.
bool KeyReader::introducerAt(std::size_t at) const {
    const auto byte = static_cast<unsigned char>(bytes_[at]);
    if (byte == introducer::esc) return true;
    if (!(byte == introducer::csi && c1Csi_) && !(byte == introducer::ss3 && c1Ss3_)) return false;
    // Where the locale has no character there at all (ASCII), a terminal
    // that speaks UTF-8 sends these bytes inside its characters (ś is C5 9B,
    // я D1 8F): right after another byte above 0x7F one is part of such a
    // character, dropped with it. A terminal's own 8-bit CSI or SS3 comes
    // after text or after another key, which end in ASCII.
    const auto before = static_cast<unsigned char>(at > 0 ? bytes_[at - 1] : before_);
    return before < 0x80 || decodeAt(at).valid;
}

// The key that the introducer at at_ begins: a key or no key (dropped) once
// the sequence is decided; nothing while it waits for more bytes.
std::optional<std::optional<KeyText>> KeyReader::escapeAt(bool noMoreComing) {
    EscapeSequence sequence(x10Mouse_, static_cast<unsigned char>(bytes_[at_]));
    std::size_t at = at_ + 1;
    while (!sequence.complete() && at < bytes_.size()) {
        if (at - at_ > sequenceLimit) {
            // No key is this long: what is held goes, the rest as it comes.
            at_ = at;
            dropping_ = sequence;
            return std::optional<KeyText>{};
        }
        // Another introducer begins a key of its own, except inside a
        // string or a mouse report, which take any byte.
        if (introducerAt(at) && !sequence.takesAnyByte()) break;
        const Decoded d = decodeAt(at);
        if (d.length == 0) break;  // cut inside a character
        // A byte that cannot be decoded ends the sequence; it is dropped on
        // its own. As the first byte it belongs to it (Alt with that key),
        // and in a string or a mouse report it is one more character.
        const char32_t ch = d.valid ? d.ch : U'\uFFFD';
        if (!d.valid && at != at_ + 1 && !sequence.takesAnyByte()) break;
        if (!sequence.add(ch)) break;
        at += d.length;
    }
    const bool cut = !sequence.complete() && (at == bytes_.size() || decodeAt(at).length == 0);
    if (cut && !noMoreComing) return std::nullopt;
    at_ = at;
    return sequence.key(terminalKeys_);
}

// Drops what comes of a sequence past the limit; true once it has ended (a
// character that is not part of it stays), false while more of it may come.
bool KeyReader::dropRest(bool noMoreComing) {
    while (at_ < bytes_.size()) {
        const Decoded d = decodeAt(at_);
        if (d.length == 0) break;
        if ((!d.valid && !dropping_->takesAnyByte()) || !dropping_->add(d.valid ? d.ch : U'\uFFFD')) {
            dropping_.reset();
            return true;
        }
        at_ += d.length;
        if (dropping_->complete()) {
            dropping_.reset();
            return true;
        }
    }
    if (!noMoreComing) return false;
    // Nothing more came within the escape delay: that was all of it.
    dropping_.reset();
    at_ = bytes_.size();
    return true;
}

std::optional<KeyText> KeyReader::next(bool noMoreComing) {
    for (;;) {
        if (dropping_ && !dropRest(noMoreComing)) return std::nullopt;
        if (at_ >= bytes_.size()) return std::nullopt;
        if (introducerAt(at_)) {
            const auto key = escapeAt(noMoreComing);
            if (!key) return std::nullopt;
            if (*key) return *key;
            continue;
        }
        const Decoded d = decodeAt(at_);
        if (d.length == 0) {
            if (!noMoreComing) return std::nullopt;
            at_ = bytes_.size();  // a character cut off at the end: dropped
            return std::nullopt;
        }
        at_ += d.length;
        if (!d.valid) continue;
        if (auto key = keyTextForChar(d.ch)) return key;
    }
}

}  // namespace corvane
