#include "terminal/terminfo_entry.h"

#include "terminal/terminal_keys.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

constexpr auto strings = terminfoStrings<std::string>();

std::string text(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

std::span<const StringField> stringFields() { return strings; }

std::span<const FlagField> flagFields() { return terminfoFlags; }

TerminfoEntry databaseEntry() {
    TerminfoEntry entry;
    for (const StringField& f : strings) entry.*f.field = text(f.name);
    for (const FlagField& f : terminfoFlags) entry.*f.field = tigetflag(f.name) == 1;
    const int colors = tigetnum("colors");
    entry.colors = colors > 0 ? colors : -1;
    for (const KeyCapability& c : keyCapabilities()) entry.keys.push_back(text(c.name));
    return entry;
}

}  // namespace corvane
