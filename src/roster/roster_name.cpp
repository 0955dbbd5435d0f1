#include "roster/roster_name.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "roster/path_text.h"

namespace corvane {

namespace {

// ASCII only: names are bytes, and no other letters can spell ROSTER.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::span<const std::string> rosterSpellings(bool hostDropsTrailingDots) {
    static const std::array<std::string, 2> spellings = {rosterName, rosterNameWithoutDot};
    return hostDropsTrailingDots ? std::span(spellings).subspan(1) : std::span(spellings);
}

std::optional<std::string> matchRosterName(const std::vector<std::string>& entries,
                                           std::span<const std::string> spellings) {
    std::optional<std::string> best;
    for (const std::string& name : entries) {
        if (std::none_of(spellings.begin(), spellings.end(),
                         [&](const std::string& spelling) { return equalIgnoringCase(name, spelling); }))
            continue;
        if (!best || name < *best) best = name;  // std::string compares as unsigned bytes
    }
    return best;
}

std::string pathInFolder(const RosterPlace& place, const std::string& name) {
    if (place.folder.empty()) return name;
    return textOf(pathOf(place.folder) / pathOf(name));
}

}  // namespace corvane
