#pragma once

#include <string_view>

#include "console/console.h"
#include "console/screen.h"

namespace corvane {

// The notice lines under the title, each centred on its row.
inline constexpr std::string_view authorshipNotice = "Copyright 2026 Corvane authors";
inline constexpr std::string_view trademarkNotice = "Any game name here is a trademark of its respective owner.";

// The column that centres a text on the row.
constexpr int centredColumn(std::string_view text) { return (Screen::cols - static_cast<int>(text.size())) / 2; }

// The parts of the screen that never change: title block, field labels,
// medal and campaign legends. Drawn once at start-up; leaves yellow on black
// in force.
void drawFrame(Console& console);

}  // namespace corvane
