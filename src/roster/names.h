#pragma once

#include <array>
#include <string_view>

#include "console/failure.h"

namespace corvane {

// The name tables. A medal's count sits at record position 43 + its index, a
// campaign's at 60 + its index, and the rank byte holds a rank code; the
// legends, the record view and the editors all use these same indexes.

inline constexpr std::array<std::string_view, 9> medalNames = {
    "Purple Heart",
    "Air Force Commendation",
    "Air Medal",
    "Meritorious Service Award",
    "Distinguished Flying Cross",
    "Legion of Merit",
    "Silver Star",
    "Air Force Cross",
    "Congressional Medal of Honor",
};

// Indexed 1 to 3; index 0 has no campaign.
inline constexpr std::array<std::string_view, 4> campaignNames = {
    "",
    "Korea",
    "Gulf War",
    "Panama",
};

// By rank code, lowest first.
inline constexpr std::array<std::string_view, 7> rankNames = {
    "2nd Lieutenant",
    "1st Lieutenant",
    "Captain",
    "Major",
    "Lieutenant Colonel",
    "Colonel",
    "Brigadier General",
};

// A rank code without a name (7 or more, or negative) is failure 4.
inline std::string_view rankName(int code) {
    if (code < 0 || code >= static_cast<int>(rankNames.size())) throw Failure(failure::noSuchName);
    return rankNames[static_cast<std::size_t>(code)];
}

}  // namespace corvane
