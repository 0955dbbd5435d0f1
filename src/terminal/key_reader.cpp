#include "terminal/key_reader.h"

#include <climits>
#include <cwchar>

namespace corvane {

namespace {
constexpr char esc = '\x1b';
}  // namespace

KeyReader::KeyReader(std::vector<KeyString> terminalKeys) : terminalKeys_(std::move(terminalKeys)) {}

void KeyReader::add(std::string_view bytes) {
    // What has been handed out is dropped once it is most of the buffer, so
    // a long paste costs a copy now and then, not one per key.
    if (at_ > 0 && at_ * 2 >= bytes_.size()) {
        bytes_.erase(0, at_);
        at_ = 0;
    }
    bytes_.append(bytes);
}

void KeyReader::clear() {
    bytes_.clear();
    at_ = 0;
}

KeyReader::Decoded KeyReader::decodeAt(std::size_t at) const {
    const auto first = static_cast<unsigned char>(bytes_[at]);
    // Every locale in use agrees with ASCII; most bytes are that.
    if (first < 0x80) return {first, 1, true};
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

// The key that the ESC at at_ begins: a key or no key (dropped) once the
// sequence is decided; nothing while it waits for more bytes.
std::optional<std::optional<KeyText>> KeyReader::escapeAt(bool noMoreComing) {
    EscapeSequence sequence;
    std::size_t at = at_ + 1;
    while (!sequence.complete() && at < bytes_.size()) {
        const Decoded d = decodeAt(at);
        if (d.length == 0) break;  // cut inside a character
        // A byte that cannot be decoded ends the sequence; it is dropped on
        // its own. As the first byte it belongs to it (Alt with that key).
        const char32_t ch = d.valid ? d.ch : U'\uFFFD';
        if (!d.valid && at != at_ + 1) break;
        if (!sequence.add(ch)) break;
        at += d.length;
    }
    const bool cut = !sequence.complete() && (at == bytes_.size() || decodeAt(at).length == 0);
    if (cut && !noMoreComing) return std::nullopt;
    at_ = at;
    return sequence.key(terminalKeys_);
}

std::optional<KeyText> KeyReader::next(bool noMoreComing) {
    while (at_ < bytes_.size()) {
        if (bytes_[at_] == esc) {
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
    return std::nullopt;
}

}  // namespace corvane
