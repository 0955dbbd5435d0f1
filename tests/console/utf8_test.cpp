#include "console/utf8.h"

#include <string>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The last code point of each encoded length and the first of the next: the
// places where a wrong shift or mask shows.
TEST(Utf8, EachLengthAtItsBounds) {
    const struct { char32_t cp; std::string bytes; } cases[] = {
        {U'\u0041', "A"},
        {U'\u007F', "\x7F"},
        {U'\u0080', "\xC2\x80"},
        {U'\u2591', "\xE2\x96\x91"},  // light shade, code page 437 byte 176
        {U'\u07FF', "\xDF\xBF"},
        {U'\u0800', "\xE0\xA0\x80"},
        {U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U00010000', "\xF0\x90\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8Of(c.cp), c.bytes) << "U+" << std::hex << static_cast<unsigned>(c.cp);
}

}  // namespace
}  // namespace corvane
