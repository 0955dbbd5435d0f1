#pragma once

#include <gtest/gtest.h>

#include "console/key_text.h"

namespace corvane::test {

// A key text as the console contract allows it: one byte 1-255, or NUL and
// a scan code that is not 0.
inline ::testing::AssertionResult validKeyText(const KeyText& key) {
    if (key.size() == 1 && key[0] != '\0') return ::testing::AssertionSuccess();
    if (key.size() == 2 && key[0] == '\0' && key[1] != '\0') return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bad key text of " << key.size() << " bytes";
}

}  // namespace corvane::test
