#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"

namespace corvane::test {

// A console on a scripted host as the record view leaves it for the editors:
// a clear screen and bright white on black in force. One a case, so every
// case of a table starts from the same screen.
struct ScreenSession {
    ScreenSession() {
        console.openConsole();
        console.clearScreen();
        console.setColour(15, 0);
    }
    const Screen& screen() const { return console.screen(); }

    ScriptedHost host;
    Console console{host};
};

// What an editor leaves when it ends: columns 1-79 of rows 22 and 23 blank
// in bright white on black.
inline ::testing::AssertionResult promptAreaBlank(const Screen& screen) {
    for (int row : {22, 23}) {
        if (rowText(screen, row, 1, 79) != std::string(79, ' '))
            return ::testing::AssertionFailure() << "row " << row << " is not blank\n" << dump(screen);
        if (auto colour = rowHasColour(screen, row, 1, 79, {15, 0}); !colour) return colour;
    }
    return ::testing::AssertionSuccess();
}

// The golden screen of an editor's question on the clear screen: `rows` (a
// raw string literal in the notation of support/screen_image.h) are the
// prompt rows 22 and 23 and the cursor line; rows 1-21 are blank.
inline std::string promptAreaScreen(std::string_view rows) { return std::string(21, '\n') + std::string{rows}; }

// A row of columns 1-79 as the test expects it: `fill` everywhere, then the
// given texts laid over it from their columns.
inline std::string rowOf(char fill, std::initializer_list<std::pair<int, std::string>> texts) {
    std::string row(79, fill);
    for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

}  // namespace corvane::test
