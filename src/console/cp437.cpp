#include "console/cp437.h"

namespace corvane {

std::optional<std::uint8_t> cp437Byte(char32_t codePoint) {
    for (std::size_t i = 0; i < cp437Tables::highGlyphs.size(); ++i) {
        if (cp437Tables::highGlyphs[i] == codePoint) return static_cast<std::uint8_t>(128 + i);
    }
    return std::nullopt;
}

}  // namespace corvane
