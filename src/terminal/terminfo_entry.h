#pragma once

// What a terminal's description is made from: the capabilities that the
// renderer and the key reader use, by their terminfo names, as terminfo
// holds them (strings with their %-parameters and padding, empty where the
// terminal lacks one). It comes from the terminfo database or from a
// built-in entry; the two compare as plain values.

#include <span>
#include <string>
#include <vector>

#include "terminal/terminfo_capabilities.h"

namespace corvane {

struct TerminfoEntry : TerminfoStrings<std::string>, TerminfoFlags {
    int colors = -1;  // -1: none
    // The key strings, one for each of keyCapabilities() in its order.
    std::vector<std::string> keys;
    friend bool operator==(const TerminfoEntry&, const TerminfoEntry&) = default;
};

// The entry's strings and flags by terminfo name: how it is filled from the
// database, and how a built-in entry names its strings.
using StringField = NamedString<std::string>;
std::span<const StringField> stringFields();

using FlagField = NamedFlag;
std::span<const FlagField> flagFields();

// The entry of the terminal that setupterm() set up last.
TerminfoEntry databaseEntry();

}  // namespace corvane
