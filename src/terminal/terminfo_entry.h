#pragma once

// What a terminal's description is made from: the capabilities that the
// renderer and the key reader use, by their terminfo names, as terminfo
// holds them (strings with their %-parameters and padding, empty where the
// terminal lacks one). It comes from the terminfo database or from a
// built-in entry; the two compare as plain values.

#include <span>
#include <string>
#include <vector>

namespace corvane {

struct TerminfoEntry {
    std::string cup, clear, el, ech, home, cr, cuf, cuf1, cub, cub1, cuu, cuu1, cud, cud1, hpa, vpa, ind;
    std::string sgr0, setaf, setab, bold, blink, rev, smacs, rmacs, acsc, enacs;
    std::string civis, cnorm, smcup, rmcup, smkx, rmkx, bel, ich, ich1;
    bool bce = false;   // erasing paints the current background
    bool am = false;    // automatic margins
    bool xenl = false;  // the newline glitch: no wrap until the next character
    int colors = -1;    // -1: none
    // The key strings, one for each of keyCapabilities() in its order.
    std::vector<std::string> keys;
    friend bool operator==(const TerminfoEntry&, const TerminfoEntry&) = default;
};

// The entry's string and flag capabilities by terminfo name: how it is
// filled from the database, and how a built-in entry names its strings.
struct StringField {
    const char* name;
    std::string TerminfoEntry::*field;
};
std::span<const StringField> stringFields();

struct FlagField {
    const char* name;
    bool TerminfoEntry::*field;
};
std::span<const FlagField> flagFields();

// The entry of the terminal that setupterm() set up last.
TerminfoEntry databaseEntry();

}  // namespace corvane
