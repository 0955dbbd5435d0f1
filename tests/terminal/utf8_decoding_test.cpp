// The program's own UTF-8 decoder beside the C library's: where the locale's
// name says UTF-8 the keys are decoded without the library's locale, and
// must come out as they would with it: the terminal host's C library,
// glibc, in C.UTF-8 (other C libraries refuse some bad prefixes sooner).

#include "console/utf8.h"

#include <locale.h>

#include <cwchar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// What the key reader takes from mbrtowc's answer for bytes from 0x80 up.
Utf8Decoded libraryDecodes(const std::string& bytes) {
    std::mbstate_t state{};
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, bytes.data(), bytes.size(), &state);
    if (n == static_cast<std::size_t>(-2)) return {0, 0, true};
    if (n == static_cast<std::size_t>(-1)) return {0, 1, false};
    return {static_cast<char32_t>(wc), n, true};
}

// Every lead byte above ASCII with every second byte, and after each lead of
// a longer form the bytes at the bounds of its ranges in the third and
// fourth places, whole and cut short. The C library also takes the old
// forms of code points past U+10FFFF (leads from 0xF4 0x90 on), which the
// decoder refuses as Unicode does: they are left out. Neither gives a key:
// no glyph is there.
TEST(Utf8Decoder, AgreesWithTheCLibrary) {
    const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    if (utf8 == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    const locale_t previous = uselocale(utf8);
    const std::vector<unsigned char> bounds = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF4, 0xFF};
    std::vector<std::string> inputs;
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        const std::string one(1, static_cast<char>(lead));
        inputs.push_back(one);
        for (int second = 0; second <= 0xFF; ++second) {
            const std::string two = one + static_cast<char>(second);
            inputs.push_back(two);
            if (lead < 0xE0 || (second & 0xC0) != 0x80) continue;
            for (const unsigned char third : bounds) {
                const std::string three = two + static_cast<char>(third);
                inputs.push_back(three);
                if (lead < 0xF0) continue;
                for (const unsigned char fourth : bounds) inputs.push_back(three + static_cast<char>(fourth));
            }
        }
    }
    int mismatches = 0;
    for (const std::string& in : inputs) {
        const auto lead = static_cast<unsigned char>(in[0]);
        if (lead > 0xF4 || (lead == 0xF4 && in.size() > 1 && static_cast<unsigned char>(in[1]) >= 0x90)) continue;
        const Utf8Decoded own = decodeUtf8(in), library = libraryDecodes(in);
        if (own.ch == library.ch && own.length == library.length && own.valid == library.valid) continue;
        if (++mismatches > 10) break;
        std::string hex;
        for (const unsigned char b : in) hex += " " + std::to_string(b);
        ADD_FAILURE() << "bytes" << hex << ": own " << static_cast<unsigned>(own.ch) << "/" << own.length << "/" << own.valid
                      << ", library " << static_cast<unsigned>(library.ch) << "/" << library.length << "/" << library.valid;
    }
    uselocale(previous);
    freelocale(utf8);
}

}  // namespace
}  // namespace corvane
