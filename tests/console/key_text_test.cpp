/*
 * Checks that key names in angle brackets parse to the key texts the console hands out, and that
 * those texts turn back into names.
 */
#include "console/key_text.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(KeyText, ScanCodesOfExtendedKeys) {
    EXPECT_EQ(parseKeys("<f1>").at(0), std::string("\0;", 2));  // F1 is NUL + 59
    EXPECT_EQ(parseKeys("<f10>").at(0), extendedKey(68));
    EXPECT_EQ(parseKeys("<f11>").at(0), extendedKey(133));
    EXPECT_EQ(parseKeys("<f12>").at(0), extendedKey(134));
    EXPECT_EQ(parseKeys("<left>").at(0), std::string("\0K", 2));
    EXPECT_EQ(parseKeys("<up>").at(0), extendedKey(72));
    EXPECT_EQ(parseKeys("<a-q>").at(0), extendedKey(16));
    EXPECT_EQ(parseKeys("<a-a>").at(0), extendedKey(30));
    EXPECT_EQ(parseKeys("<a-m>").at(0), extendedKey(50));
    // Either case of a letter will do; 0 means the character has no Alt scan code.
    EXPECT_EQ(scan::altLetter('P'), 25);
    EXPECT_EQ(scan::altLetter('1'), 0);
}

TEST(KeyText, ScriptsRoundTripThroughNames) {
    // <27> gives the same key text as <esc>, so it comes back under that name.
    const auto keys = parseKeys("S12<enter><bs><esc><lt><f5><a-x><27><scan15>");
    std::string names;
    for (const auto& key : keys) names += keyName(key);
    EXPECT_EQ(names, "S12<enter><bs><esc><lt><f5><a-x><esc><scan15>");
    EXPECT_THROW(parseKeys("<nosuchkey>"), std::invalid_argument);
    EXPECT_THROW(parseKeys("<enter"), std::invalid_argument);
}

}  // namespace
}  // namespace corvane
