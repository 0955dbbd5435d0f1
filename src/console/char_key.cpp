#include "console/char_key.h"

#include "console/cp437.h"

namespace corvane {

std::optional<KeyText> keyTextForChar(char32_t ch) {
    if (ch == 0) return extendedKey(3);
    if (ch == 8 || ch == 127) return keys::backspace;
    if (ch < 127) return charKey(static_cast<char>(ch));
    if (ch < 160) return std::nullopt;
    if (const auto byte = cp437Byte(ch)) return charKey(static_cast<char>(*byte));
    return std::nullopt;
}

}  // namespace corvane
