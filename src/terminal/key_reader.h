#pragma once

// Bytes from the terminal to key texts. Pure apart from the locale, whose
// character set (LC_CTYPE) decodes the bytes and, as it is when the reader
// is made, says whether 0x9B and 0x8F are introducers, unless the reader
// decodes UTF-8 itself; so a table of bytes and the keys they give tests it
// without a terminal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_text.h"
#include "terminal/terminal_keys.h"

namespace corvane {

// A lone Esc is told from the start of a key sequence by this much silence.
inline constexpr int escapeDelayMs = 25;

// How much of a sequence that is no key is held while its end is awaited.
inline constexpr std::size_t sequenceLimit = 4096;

// How the bytes are decoded: by the C library's locale, or as UTF-8 by the
// reader itself, whatever locale the library has.
enum class Decoding { Locale, Utf8 };

class KeyReader {
public:
    // 0x9B and 0x8F are CSI and SS3 where the locale's character set has
    // no character there: where it decodes them as those C1 controls
    // (ISO 8859), or as nothing in a set of single bytes (ASCII, the C
    // locale; there not right after another byte above 0x7F, where a UTF-8
    // terminal's character holds them). Elsewhere they are characters or
    // parts of one: in UTF-8 and the other multi-byte sets, and in KOI8-R,
    // which has ⌡ and ▐ there.
    explicit KeyReader(std::vector<KeyString> terminalKeys = {}, Decoding decoding = Decoding::Locale);

    // Bytes as read from the terminal, in any pieces: a key or a character
    // may be split across two reads.
    void add(std::string_view bytes);

    // The next key in the bytes added, or nothing when no whole key is
    // there yet. Bytes that may begin a longer key (an ESC, a part of a key
    // sequence or of a character) wait for more, unless `noMoreComing` says
    // that none came within the escape delay: then a lone ESC is Esc, a cut
    // sequence is taken as it is and a cut character is dropped. Bytes that
    // the locale cannot decode are no key: they are dropped whole. So are
    // sequences that are no key, whatever their length: past
    // `sequenceLimit` bytes one is no longer held, and the rest of it is
    // dropped as it comes, up to its end or the escape delay.
    std::optional<KeyText> next(bool noMoreComing = false);

    // Nothing held or pending: everything added has been handed out or
    // dropped, and no long sequence is still being dropped.
    bool empty() const { return at_ == bytes_.size() && !dropping_; }

private:
    struct Decoded {
        char32_t ch = 0;
        std::size_t length = 0;  // 0: the bytes end inside a character
        bool valid = true;       // false: `length` bytes the locale cannot decode
    };
    Decoded decodeAt(std::size_t at) const;
    bool introducerAt(std::size_t at) const;
    std::optional<std::optional<KeyText>> escapeAt(bool noMoreComing);
    bool dropRest(bool noMoreComing);

    std::vector<KeyString> terminalKeys_;
    bool ownUtf8_;   // Decoding::Utf8
    bool x10Mouse_;  // ESC [ M is a mouse report, not the terminal's F1
    bool c1Csi_;     // 0x9B is CSI
    bool c1Ss3_;     // 0x8F is SS3
    std::string bytes_;
    std::size_t at_ = 0;
    char before_ = 0;  // the byte before bytes_, once handed out ones are dropped
    std::optional<EscapeSequence> dropping_;  // a sequence past the limit, its end not yet seen
};

}  // namespace corvane
