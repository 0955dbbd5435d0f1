#pragma once

// The terminfo capabilities that the renderer uses, listed once. A string
// capability is a member of TerminfoStrings and a row of its table, by its
// terminfo name: a TerminfoEntry holds the strings as terminfo has them, a
// TerminalDescription holds them parsed, and the database read, the built-in
// entries and describe() all go through the table. A capability is added
// here, and where it is used.

#include <array>
#include <cstddef>
#include <string_view>

namespace corvane {

template <class Text>
struct TerminfoStrings {
    // Moves and erases.
    Text cup, clear, el, ech, home, cr, cuf, cuf1, cub, cub1, cuu, cuu1, cud, cud1, hpa, vpa, ind;
    // Inserting characters: how the bottom-right cell is written where
    // writing it would scroll.
    Text ich, ich1;
    // Colours, attributes and the line-drawing set; acsc is pairs: a VT100
    // name, then what this terminal is sent for it in its alternate set.
    Text sgr0, setaf, setab, bold, blink, rev, smacs, rmacs, acsc, enacs;
    // Modes (the cursor, the alternate screen, the keypad) and the bell.
    Text civis, cnorm, smcup, rmcup, smkx, rmkx, bel;

    friend bool operator==(const TerminfoStrings&, const TerminfoStrings&) = default;
};

// A capability's place in a compiled entry (term(5)) is its index among
// the strings, booleans or numbers of its kind, the same in every entry:
// where term.h's variables read it (cursor_address is Strings[10]).
template <class Text>
struct NamedString {
    const char* name;
    Text TerminfoStrings<Text>::*field;
    std::size_t place;
};

// The strings by terminfo name. The rows are the same for every Text, so
// that the rows with one index name the same capability in an entry and in
// its description.
template <class Text>
constexpr auto terminfoStrings() {
    using S = TerminfoStrings<Text>;
    return std::to_array<NamedString<Text>>({
        {"cup", &S::cup, 10}, {"clear", &S::clear, 5}, {"el", &S::el, 6}, {"ech", &S::ech, 37},
        {"home", &S::home, 12}, {"cr", &S::cr, 2}, {"cuf", &S::cuf, 112}, {"cuf1", &S::cuf1, 17},
        {"cub", &S::cub, 111}, {"cub1", &S::cub1, 14}, {"cuu", &S::cuu, 114}, {"cuu1", &S::cuu1, 19},
        {"cud", &S::cud, 107}, {"cud1", &S::cud1, 11}, {"hpa", &S::hpa, 8}, {"vpa", &S::vpa, 127},
        {"ind", &S::ind, 129}, {"ich", &S::ich, 108}, {"ich1", &S::ich1, 52}, {"sgr0", &S::sgr0, 39},
        {"setaf", &S::setaf, 359}, {"setab", &S::setab, 360}, {"bold", &S::bold, 27}, {"blink", &S::blink, 26},
        {"rev", &S::rev, 34}, {"smacs", &S::smacs, 25}, {"rmacs", &S::rmacs, 38}, {"acsc", &S::acsc, 146},
        {"enacs", &S::enacs, 155}, {"civis", &S::civis, 13}, {"cnorm", &S::cnorm, 16}, {"smcup", &S::smcup, 28},
        {"rmcup", &S::rmcup, 40}, {"smkx", &S::smkx, 89}, {"rmkx", &S::rmkx, 88}, {"bel", &S::bel, 1},
    });
}

// Each member has one row and each row its own name: a member without its
// row, or a row twice, does not compile.
template <class Text>
constexpr bool eachStringNamedOnce() {
    constexpr auto rows = terminfoStrings<Text>();
    if (rows.size() * sizeof(Text) != sizeof(TerminfoStrings<Text>)) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].field == rows[j].field || std::string_view(rows[i].name) == rows[j].name) return false;
    return true;
}
// The rows are the same for every Text: checking them with one does.
static_assert(eachStringNamedOnce<std::string_view>());

struct TerminfoFlags {
    bool bce = false;   // erasing paints the current background
    bool am = false;    // automatic margins
    bool xenl = false;  // the newline glitch: no wrap until the next character

    friend bool operator==(const TerminfoFlags&, const TerminfoFlags&) = default;
};

struct NamedFlag {
    const char* name;
    bool TerminfoFlags::*field;
    std::size_t place;  // among the booleans of a compiled entry
};

inline constexpr NamedFlag terminfoFlags[] = {
    {"bce", &TerminfoFlags::bce, 28}, {"am", &TerminfoFlags::am, 1}, {"xenl", &TerminfoFlags::xenl, 4}};
static_assert(std::size(terminfoFlags) * sizeof(bool) == sizeof(TerminfoFlags), "a flag without its row");

}  // namespace corvane
