#include "terminal/terminfo_entry.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "terminal/terminal_keys.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

constexpr auto strings = terminfoStrings<std::string>();

// A capability and its place in a compiled entry (term(5)), where term.h's
// variables read it: cursor_address is Strings[10], auto_right_margin
// Booleans[1]. The entry is read by those places: tigetstr() and the others
// look every name up, and the first of them builds the library's table of
// all the names (8 kB).
struct Place {
    std::string_view name;
    std::size_t at;
};

// In the order of the table's rows.
constexpr Place stringPlaces[] = {
    {"cup", 10},   {"clear", 5},  {"el", 6},     {"ech", 37},   {"home", 12},   {"cr", 2},      {"cuf", 112},
    {"cuf1", 17},  {"cub", 111},  {"cub1", 14},  {"cuu", 114},  {"cuu1", 19},   {"cud", 107},   {"cud1", 11},
    {"hpa", 8},    {"vpa", 127},  {"ind", 129},  {"ich", 108},  {"ich1", 52},   {"sgr0", 39},   {"setaf", 359},
    {"setab", 360}, {"bold", 27}, {"blink", 26}, {"rev", 34},   {"smacs", 25},  {"rmacs", 38},  {"acsc", 146},
    {"enacs", 155}, {"civis", 13}, {"cnorm", 16}, {"smcup", 28}, {"rmcup", 40}, {"smkx", 89},   {"rmkx", 88},
    {"bel", 1},
};
// In the order of keyCapabilities(), which a test checks.
constexpr Place keyPlaces[] = {
    {"kcuu1", 87}, {"kcud1", 61}, {"kcub1", 79}, {"kcuf1", 83}, {"khome", 76}, {"kend", 164}, {"kich1", 77},
    {"kdch1", 59}, {"kpp", 82},   {"knp", 81},   {"kcbt", 148}, {"kent", 165}, {"kf1", 66},   {"kf2", 68},
    {"kf3", 69},   {"kf4", 70},   {"kf5", 71},   {"kf6", 72},   {"kf7", 73},   {"kf8", 74},   {"kf9", 75},
    {"kf10", 67},  {"kf11", 216}, {"kf12", 217}, {"ka1", 139},  {"ka3", 140},  {"kb2", 141},  {"kc1", 142},
    {"kc3", 143},  {"kbs", 55},
};
// In the order of terminfoFlags.
constexpr Place flagPlaces[] = {{"bce", 28}, {"am", 1}, {"xenl", 4}};
constexpr Place colorsPlace = {"colors", 13};

template <std::size_t n, class Rows>
constexpr bool sameNames(const Place (&places)[n], const Rows& rows) {
    if (n != std::size(rows)) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (places[i].name != rows[i].name) return false;
    return true;
}
static_assert(sameNames(stringPlaces, strings));
static_assert(sameNames(flagPlaces, terminfoFlags));

std::string text(const char* s) {
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

std::span<const StringField> stringFields() { return strings; }

std::span<const FlagField> flagFields() { return terminfoFlags; }

TerminfoEntry databaseEntry() {
    // What term.h's variables read: the compiled entry's arrays.
    const TERMTYPE& type = cur_term->type;
    TerminfoEntry entry;
    for (std::size_t i = 0; i < strings.size(); ++i) entry.*strings[i].field = text(type.Strings[stringPlaces[i].at]);
    for (std::size_t i = 0; i < std::size(terminfoFlags); ++i)
        entry.*terminfoFlags[i].field = type.Booleans[flagPlaces[i].at] == 1;
    // Absent is -1, cancelled -2.
    const int colors = type.Numbers[colorsPlace.at];
    entry.colors = colors > 0 ? colors : -1;
    const std::size_t keys = std::min(keyCapabilities().size(), std::size(keyPlaces));
    entry.keys.reserve(keys);
    for (std::size_t i = 0; i < keys; ++i) entry.keys.push_back(text(type.Strings[keyPlaces[i].at]));
    return entry;
}

}  // namespace corvane
