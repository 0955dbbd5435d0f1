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

template <class Text>
struct NamedString {
    const char* name;
    Text TerminfoStrings<Text>::*field;
};

// The strings by terminfo name. The rows are the same for every Text, so
// that the rows with one index name the same capability in an entry and in
// its description.
template <class Text>
constexpr auto terminfoStrings() {
    using S = TerminfoStrings<Text>;
    return std::to_array<NamedString<Text>>({
        {"cup", &S::cup},     {"clear", &S::clear}, {"el", &S::el},       {"ech", &S::ech},     {"home", &S::home},
        {"cr", &S::cr},       {"cuf", &S::cuf},     {"cuf1", &S::cuf1},   {"cub", &S::cub},     {"cub1", &S::cub1},
        {"cuu", &S::cuu},     {"cuu1", &S::cuu1},   {"cud", &S::cud},     {"cud1", &S::cud1},   {"hpa", &S::hpa},
        {"vpa", &S::vpa},     {"ind", &S::ind},     {"ich", &S::ich},     {"ich1", &S::ich1},   {"sgr0", &S::sgr0},
        {"setaf", &S::setaf}, {"setab", &S::setab}, {"bold", &S::bold},   {"blink", &S::blink}, {"rev", &S::rev},
        {"smacs", &S::smacs}, {"rmacs", &S::rmacs}, {"acsc", &S::acsc},   {"enacs", &S::enacs}, {"civis", &S::civis},
        {"cnorm", &S::cnorm}, {"smcup", &S::smcup}, {"rmcup", &S::rmcup}, {"smkx", &S::smkx},   {"rmkx", &S::rmkx},
        {"bel", &S::bel},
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
};

inline constexpr NamedFlag terminfoFlags[] = {
    {"bce", &TerminfoFlags::bce}, {"am", &TerminfoFlags::am}, {"xenl", &TerminfoFlags::xenl}};
static_assert(std::size(terminfoFlags) * sizeof(bool) == sizeof(TerminfoFlags), "a flag without its row");

}  // namespace corvane
