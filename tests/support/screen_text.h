#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace corvane::test {

// Row `row` as text: bytes 32-126 as themselves, byte 0 as a blank, any other
// byte as '?'. Columns from..to inclusive.
std::string rowText(const Screen& screen, int row, int from = 1, int to = Screen::cols);

// The whole screen, one numbered line a row, the cursor cell marked in the
// margin: for failure messages, ready to read and to paste.
std::string dump(const Screen& screen);

// The colour of every cell in columns from..to of a row is `colour`; on a
// mismatch the message names the first differing column and dumps the screen.
::testing::AssertionResult rowHasColour(const Screen& screen, int row, int from, int to, Colour colour);

// The text at row/col equals `text` (byte for byte), with a screen dump on failure.
::testing::AssertionResult textAt(const Screen& screen, int row, int col, std::string_view text);

}  // namespace corvane::test
