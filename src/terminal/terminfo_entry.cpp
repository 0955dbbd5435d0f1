#include "terminal/terminfo_entry.h"

#include <cstddef>

#include "terminal/terminal_keys.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

constexpr auto strings = terminfoStrings<std::string>();

// A compiled entry's place for the number of colours.
constexpr std::size_t colorsPlace = 13;

std::string text(const char* s) {
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

std::span<const StringField> stringFields() { return strings; }

std::span<const FlagField> flagFields() { return terminfoFlags; }

TerminfoEntry databaseEntry() {
    // Read at each capability's place, as term.h's variables read it: the
    // library's tigetstr() and the others look each name up, and the first
    // of them builds its table of all the names.
    const TERMTYPE& type = cur_term->type;
    TerminfoEntry entry;
    for (const StringField& f : strings) entry.*f.field = text(type.Strings[f.place]);
    for (const FlagField& f : terminfoFlags) entry.*f.field = type.Booleans[f.place] == 1;
    // Absent is -1, cancelled -2.
    const int colors = type.Numbers[colorsPlace];
    entry.colors = colors > 0 ? colors : -1;
    entry.keys.reserve(keyCapabilities().size());
    for (const KeyCapability& c : keyCapabilities()) entry.keys.push_back(text(type.Strings[c.place]));
    return entry;
}

}  // namespace corvane
