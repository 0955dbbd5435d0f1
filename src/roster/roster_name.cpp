#include "roster/roster_name.h"

#include <algorithm>
#include <string_view>

namespace corvane {

namespace {

// ASCII only: names are bytes, and no other letters can spell ROSTER.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<std::string> matchRosterName(const std::vector<std::string>& entries) {
    std::optional<std::string> best;
    for (const std::string& name : entries) {
        if (!equalIgnoringCase(name, rosterName) && !equalIgnoringCase(name, rosterNameWithoutDot)) continue;
        if (!best || name < *best) best = name;  // std::string compares as unsigned bytes
    }
    return best;
}

std::string pathInFolder(const RosterPlace& place, const std::string& name) {
    if (place.folder.empty()) return name;
    return place.folder.back() == '/' ? place.folder + name : place.folder + "/" + name;
}

}  // namespace corvane
