// Typed characters as key texts, as every host hands them out.

#include "console/char_key.h"

#include <optional>

#include <gtest/gtest.h>

#include "console/key_text.h"
#include "support/valid_key_text.h"

namespace corvane {
namespace {

using test::validKeyText;

TEST(KeyTextForChar, Table) {
    const struct {
        char32_t ch;
        std::optional<KeyText> key;
    } cases[] = {
        {U'a', "a"},
        {U' ', " "},
        {U'~', "~"},
        {13, keys::enter},
        {8, keys::backspace},
        {127, keys::backspace},  // what the Backspace key sends on most terminals
        {9, "\t"},
        {10, "\n"},
        {19, "\x13"},  // Ctrl+S is a key, not flow control
        {0, extendedKey(3)},
        {0x85, std::nullopt},  // a C1 control
        {0x9B, std::nullopt},
        {U'\u00E9', "\x82"},
        {U'\u00A0', "\xFF"},
        {U'\u00DF', "\xE1"},
        {U'\u00A4', std::nullopt},
        {U'\u263A', std::nullopt},  // its byte is a control code
        {U'\u4E2D', std::nullopt},
        {0x10FFFF, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyTextForChar(c.ch), c.key) << "U+" << std::hex << unsigned(c.ch);
}

TEST(KeyTextForChar, NeverGivesAnInvalidKeyText) {
    for (char32_t ch = 0; ch < 0x3000; ++ch) {
        if (const auto key = keyTextForChar(ch)) {
            EXPECT_TRUE(validKeyText(*key)) << "U+" << std::hex << unsigned(ch);
        }
    }
}

}  // namespace
}  // namespace corvane
