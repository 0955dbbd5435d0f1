// Which locale names say UTF-8, so that the program decodes UTF-8 itself and
// never loads the locale: the C library's own spellings of the codeset, and
// nothing that merely looks like one.
#include "posix/locale_charset.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(LocaleCharset, NamesThatSayUtf8) {
    const struct {
        const char* name;
        bool utf8;
    } cases[] = {
        {"C.UTF-8", true},        {"C.utf8", true},          {"en_US.UTF-8", true},
        {"de_DE.utf-8@euro", true}, {"fr_FR.Utf8", true},    {"sr_RS.UTF-8@latin", true},
        {"", false},              {"C", false},              {"POSIX", false},
        {"en_US", false},         {"UTF-8", false},          {"ru_RU.KOI8-R", false},
        {"en_US.ISO-8859-1", false}, {"ja_JP.eucJP", false}, {"en_US.UTF-16", false},
        {"en_US.UTF-8x", false},  {"de_DE@utf8", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesUtf8(c.name), c.utf8) << c.name;
}

}  // namespace
}  // namespace corvane
