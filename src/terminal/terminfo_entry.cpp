#include "terminal/terminfo_entry.h"

#include "terminal/terminal_keys.h"

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

using E = TerminfoEntry;

constexpr StringField strings[] = {
    {"cup", &E::cup},       {"clear", &E::clear}, {"el", &E::el},       {"ech", &E::ech},     {"home", &E::home},
    {"cr", &E::cr},         {"cuf", &E::cuf},     {"cuf1", &E::cuf1},   {"cub", &E::cub},     {"cub1", &E::cub1},
    {"cuu", &E::cuu},       {"cuu1", &E::cuu1},   {"cud", &E::cud},     {"cud1", &E::cud1},   {"hpa", &E::hpa},
    {"vpa", &E::vpa},       {"ind", &E::ind},     {"sgr0", &E::sgr0},   {"setaf", &E::setaf}, {"setab", &E::setab},
    {"bold", &E::bold},     {"blink", &E::blink}, {"rev", &E::rev},     {"smacs", &E::smacs}, {"rmacs", &E::rmacs},
    {"acsc", &E::acsc},     {"enacs", &E::enacs}, {"civis", &E::civis}, {"cnorm", &E::cnorm}, {"smcup", &E::smcup},
    {"rmcup", &E::rmcup},   {"smkx", &E::smkx},   {"rmkx", &E::rmkx},   {"bel", &E::bel},     {"ich", &E::ich},
    {"ich1", &E::ich1},
};

constexpr FlagField flags[] = {{"bce", &E::bce}, {"am", &E::am}, {"xenl", &E::xenl}};

std::string text(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    return s;
}

}  // namespace

std::span<const StringField> stringFields() { return strings; }

std::span<const FlagField> flagFields() { return flags; }

TerminfoEntry databaseEntry() {
    TerminfoEntry entry;
    for (const StringField& f : strings) entry.*f.field = text(f.name);
    for (const FlagField& f : flags) entry.*f.field = tigetflag(f.name) == 1;
    const int colors = tigetnum("colors");
    entry.colors = colors > 0 ? colors : -1;
    for (const KeyCapability& c : keyCapabilities()) entry.keys.push_back(text(c.name));
    return entry;
}

}  // namespace corvane
