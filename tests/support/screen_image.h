#pragma once

// Golden-screen assertions in the notation of support/screen_notation.h, for
// the console model and the emulated terminal alike.

#include <string_view>

#include <gtest/gtest.h>

#include "console/screen.h"
#include "support/screen_notation.h"

namespace corvane::test {

// The model as a user would see it: bytes by their code page 437 glyph,
// byte 0 as a blank.
ScreenImage imageOf(const Screen& screen);

// The expected screen in the notation, parsed; every cell equal, blanks by
// background only, and the cursor. On a mismatch the message names the first
// differing row and prints the actual screen ready to paste.
::testing::AssertionResult screenIs(const ScreenImage& actual, std::string_view expected, const Legend& legend,
                                    Blanks blanks = Blanks::ByBackground);
::testing::AssertionResult screenIs(const Screen& actual, std::string_view expected, const Legend& legend,
                                    Blanks blanks = Blanks::ByBackground);

// Cell by cell, colour by colour, and the cursor, of two images (the
// emulated terminal against the model); blanks by background only.
::testing::AssertionResult sameScreen(const ScreenImage& actual, const ScreenImage& expected, const Legend& legend,
                                      Blanks blanks = Blanks::ByBackground);

}  // namespace corvane::test
