#include "terminal/built_in_entries.h"

#include <array>
#include <cstdint>
#include <span>

#include "terminal/terminal_keys.h"

namespace corvane {

namespace {

// A string capability by its terminfo name, as the tables are written.
struct Named {
    std::string_view name;
    std::string_view text;
};

// A written table packed when the program is compiled into its characters
// and their places, with no pointer in it: a table of pointers is relocated,
// and its pages copied, at every start of a position-independent program,
// though only a terminal that the database lacks ever reads it.
struct Place {
    std::uint16_t name, nameSize, text, textSize;
};

template <std::size_t Entries, std::size_t Chars>
struct Packed {
    std::array<Place, Entries> places{};
    std::array<char, Chars> chars{};
};

template <std::size_t Entries>
consteval std::size_t charsOf(const Named (&named)[Entries]) {
    std::size_t n = 0;
    for (const Named& e : named) n += e.name.size() + e.text.size();
    return n;
}

template <std::size_t Chars, std::size_t Entries>
consteval Packed<Entries, Chars> pack(const Named (&named)[Entries]) {
    Packed<Entries, Chars> packed;
    std::size_t at = 0;
    for (std::size_t i = 0; i < Entries; ++i) {
        const auto place = [&](std::string_view text) {
            for (const char c : text) packed.chars[at++] = c;
            return static_cast<std::uint16_t>(at - text.size());
        };
        const std::uint16_t name = place(named[i].name);
        const std::uint16_t text = place(named[i].text);
        packed.places[i] = {name, static_cast<std::uint16_t>(named[i].name.size()), text,
                            static_cast<std::uint16_t>(named[i].text.size())};
    }
    return packed;
}

// A packed table of any size.
struct PackedView {
    std::span<const Place> places;
    const char* chars;
    template <std::size_t Entries, std::size_t Chars>
    constexpr PackedView(const Packed<Entries, Chars>& p) : places(p.places), chars(p.chars.data()) {}
};

namespace written {

constexpr Named xterm256colorStrings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"clear", "\x1b[H\x1b[2J"}, {"el", "\x1b[K"},
    {"ech", "\x1b[%p1%dX"}, {"home", "\x1b[H"}, {"cr", "\r"}, {"cuf", "\x1b[%p1%dC"},
    {"cuf1", "\x1b[C"}, {"cub", "\x1b[%p1%dD"}, {"cub1", "\b"}, {"cuu", "\x1b[%p1%dA"},
    {"cuu1", "\x1b[A"}, {"cud", "\x1b[%p1%dB"}, {"cud1", "\n"}, {"hpa", "\x1b[%i%p1%dG"},
    {"vpa", "\x1b[%i%p1%dd"}, {"ind", "\n"}, {"sgr0", "\x1b(B\x1b[m"},
    {"setaf", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    {"setab", "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    {"bold", "\x1b[1m"}, {"blink", "\x1b[5m"}, {"rev", "\x1b[7m"}, {"smacs", "\x1b(0"},
    {"rmacs", "\x1b(B"}, {"acsc", "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"civis", "\x1b[?25l"}, {"cnorm", "\x1b[?12l\x1b[?25h"}, {"smcup", "\x1b[?1049h\x1b[22;0;0t"},
    {"rmcup", "\x1b[?1049l\x1b[23;0;0t"}, {"smkx", "\x1b[?1h\x1b="}, {"rmkx", "\x1b[?1l\x1b>"},
    {"bel", "\a"}, {"ich", "\x1b[%p1%d@"},
};
constexpr Named xterm256colorKeys[] = {
    {"kcuu1", "\x1bOA"}, {"kcud1", "\x1bOB"}, {"kcub1", "\x1bOD"}, {"kcuf1", "\x1bOC"},
    {"khome", "\x1bOH"}, {"kend", "\x1bOF"}, {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"},
    {"kpp", "\x1b[5~"}, {"knp", "\x1b[6~"}, {"kcbt", "\x1b[Z"}, {"kent", "\x1bOM"},
    {"kf1", "\x1bOP"}, {"kf2", "\x1bOQ"}, {"kf3", "\x1bOR"}, {"kf4", "\x1bOS"}, {"kf5", "\x1b[15~"},
    {"kf6", "\x1b[17~"}, {"kf7", "\x1b[18~"}, {"kf8", "\x1b[19~"}, {"kf9", "\x1b[20~"},
    {"kf10", "\x1b[21~"}, {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"ka1", "\x1bOw"},
    {"ka3", "\x1bOy"}, {"kb2", "\x1bOu"}, {"kc1", "\x1bOq"}, {"kc3", "\x1bOs"}, {"kbs", "\x7f"},
};
// tmux-256color, and screen-256color, which has the same strings here
constexpr Named tmux256colorStrings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"clear", "\x1b[H\x1b[J"}, {"el", "\x1b[K"}, {"home", "\x1b[H"},
    {"cr", "\r"}, {"cuf", "\x1b[%p1%dC"}, {"cuf1", "\x1b[C"}, {"cub", "\x1b[%p1%dD"},
    {"cub1", "\b"}, {"cuu", "\x1b[%p1%dA"}, {"cuu1", "\x1bM"}, {"cud", "\x1b[%p1%dB"},
    {"cud1", "\n"}, {"hpa", "\x1b[%i%p1%dG"}, {"vpa", "\x1b[%i%p1%dd"}, {"ind", "\n"},
    {"sgr0", "\x1b[m\x0f"},
    {"setaf", "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m"},
    {"setab", "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m"},
    {"bold", "\x1b[1m"}, {"blink", "\x1b[5m"}, {"rev", "\x1b[7m"}, {"smacs", "\x0e"},
    {"rmacs", "\x0f"}, {"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"enacs", "\x1b(B\x1b)0"}, {"civis", "\x1b[?25l"}, {"cnorm", "\x1b[34h\x1b[?25h"},
    {"smcup", "\x1b[?1049h"}, {"rmcup", "\x1b[?1049l"}, {"smkx", "\x1b[?1h\x1b="},
    {"rmkx", "\x1b[?1l\x1b>"}, {"bel", "\a"}, {"ich", "\x1b[%p1%d@"},
};
constexpr Named tmux256colorKeys[] = {
    {"kcuu1", "\x1bOA"}, {"kcud1", "\x1bOB"}, {"kcub1", "\x1bOD"}, {"kcuf1", "\x1bOC"},
    {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"}, {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"},
    {"kpp", "\x1b[5~"}, {"knp", "\x1b[6~"}, {"kcbt", "\x1b[Z"}, {"kf1", "\x1bOP"},
    {"kf2", "\x1bOQ"}, {"kf3", "\x1bOR"}, {"kf4", "\x1bOS"}, {"kf5", "\x1b[15~"},
    {"kf6", "\x1b[17~"}, {"kf7", "\x1b[18~"}, {"kf8", "\x1b[19~"}, {"kf9", "\x1b[20~"},
    {"kf10", "\x1b[21~"}, {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"kbs", "\x7f"},
};
constexpr Named linuxStrings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"clear", "\x1b[H\x1b[J"}, {"el", "\x1b[K"},
    {"ech", "\x1b[%p1%dX"}, {"home", "\x1b[H"}, {"cr", "\r"}, {"cuf", "\x1b[%p1%dC"},
    {"cuf1", "\x1b[C"}, {"cub", "\x1b[%p1%dD"}, {"cub1", "\b"}, {"cuu", "\x1b[%p1%dA"},
    {"cuu1", "\x1b[A"}, {"cud", "\x1b[%p1%dB"}, {"cud1", "\n"}, {"hpa", "\x1b[%i%p1%dG"},
    {"vpa", "\x1b[%i%p1%dd"}, {"ind", "\n"}, {"sgr0", "\x1b[m\x0f"}, {"setaf", "\x1b[3%p1%dm"},
    {"setab", "\x1b[4%p1%dm"}, {"bold", "\x1b[1m"}, {"blink", "\x1b[5m"}, {"rev", "\x1b[7m"},
    {"smacs", "\x0e"}, {"rmacs", "\x0f"},
    {"acsc", "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"enacs", "\x1b)0"}, {"civis", "\x1b[?25l\x1b[?1c"}, {"cnorm", "\x1b[?25h\x1b[?0c"},
    {"bel", "\a"}, {"ich", "\x1b[%p1%d@"}, {"ich1", "\x1b[@"},
};
constexpr Named linuxKeys[] = {
    {"kcuu1", "\x1b[A"}, {"kcud1", "\x1b[B"}, {"kcub1", "\x1b[D"}, {"kcuf1", "\x1b[C"},
    {"khome", "\x1b[1~"}, {"kend", "\x1b[4~"}, {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"},
    {"kpp", "\x1b[5~"}, {"knp", "\x1b[6~"}, {"kcbt", "\x1b\t"}, {"kf1", "\x1b[[A"},
    {"kf2", "\x1b[[B"}, {"kf3", "\x1b[[C"}, {"kf4", "\x1b[[D"}, {"kf5", "\x1b[[E"},
    {"kf6", "\x1b[17~"}, {"kf7", "\x1b[18~"}, {"kf8", "\x1b[19~"}, {"kf9", "\x1b[20~"},
    {"kf10", "\x1b[21~"}, {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"kb2", "\x1b[G"},
    {"kbs", "\x7f"},
};
constexpr Named vt100Strings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH$<5>"}, {"clear", "\x1b[H\x1b[J$<50>"}, {"el", "\x1b[K$<3>"},
    {"home", "\x1b[H"}, {"cr", "\r"}, {"cuf", "\x1b[%p1%dC"}, {"cuf1", "\x1b[C$<2>"},
    {"cub", "\x1b[%p1%dD"}, {"cub1", "\b"}, {"cuu", "\x1b[%p1%dA"}, {"cuu1", "\x1b[A$<2>"},
    {"cud", "\x1b[%p1%dB"}, {"cud1", "\n"}, {"ind", "\n"}, {"sgr0", "\x1b[m\x0f$<2>"},
    {"bold", "\x1b[1m$<2>"}, {"blink", "\x1b[5m$<2>"}, {"rev", "\x1b[7m$<2>"}, {"smacs", "\x0e"},
    {"rmacs", "\x0f"}, {"acsc", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"},
    {"enacs", "\x1b(B\x1b)0"}, {"smkx", "\x1b[?1h\x1b="}, {"rmkx", "\x1b[?1l\x1b>"}, {"bel", "\a"},
};
constexpr Named vt100Keys[] = {
    {"kcuu1", "\x1bOA"}, {"kcud1", "\x1bOB"}, {"kcub1", "\x1bOD"}, {"kcuf1", "\x1bOC"},
    {"kent", "\x1bOM"}, {"kf1", "\x1bOP"}, {"kf2", "\x1bOQ"}, {"kf3", "\x1bOR"}, {"kf4", "\x1bOS"},
    {"kf5", "\x1bOt"}, {"kf6", "\x1bOu"}, {"kf7", "\x1bOv"}, {"kf8", "\x1bOl"}, {"kf9", "\x1bOw"},
    {"kf10", "\x1bOx"}, {"ka1", "\x1bOq"}, {"ka3", "\x1bOs"}, {"kb2", "\x1bOr"}, {"kc1", "\x1bOp"},
    {"kc3", "\x1bOn"}, {"kbs", "\b"},
};
constexpr Named vt220Strings[] = {
    {"cup", "\x1b[%i%p1%d;%p2%dH"}, {"clear", "\x1b[H\x1b[J"}, {"el", "\x1b[K"},
    {"ech", "\x1b[%p1%dX"}, {"home", "\x1b[H"}, {"cr", "\r"}, {"cuf", "\x1b[%p1%dC"},
    {"cuf1", "\x1b[C"}, {"cub", "\x1b[%p1%dD"}, {"cub1", "\b"}, {"cuu", "\x1b[%p1%dA"},
    {"cuu1", "\x1b[A"}, {"cud", "\x1b[%p1%dB"}, {"cud1", "\n"}, {"ind", "\x1b" "D"},
    {"sgr0", "\x1b[m\x1b(B"}, {"bold", "\x1b[1m"}, {"blink", "\x1b[5m"}, {"rev", "\x1b[7m"},
    {"smacs", "\x1b(0$<2>"}, {"rmacs", "\x1b(B$<4>"},
    {"acsc", "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"}, {"enacs", "\x1b)0"},
    {"civis", "\x1b[?25l"}, {"cnorm", "\x1b[?25h"}, {"bel", "\a"}, {"ich", "\x1b[%p1%d@"},
};
constexpr Named vt220Keys[] = {
    {"kcuu1", "\x1b[A"}, {"kcud1", "\x1b[B"}, {"kcub1", "\x1b[D"}, {"kcuf1", "\x1b[C"},
    {"kich1", "\x1b[2~"}, {"kdch1", "\x1b[3~"}, {"kpp", "\x1b[5~"}, {"knp", "\x1b[6~"},
    {"kf1", "\x1bOP"}, {"kf2", "\x1bOQ"}, {"kf3", "\x1bOR"}, {"kf4", "\x1bOS"}, {"kf6", "\x1b[17~"},
    {"kf7", "\x1b[18~"}, {"kf8", "\x1b[19~"}, {"kf9", "\x1b[20~"}, {"kf10", "\x1b[21~"},
    {"kf11", "\x1b[23~"}, {"kf12", "\x1b[24~"}, {"kbs", "\b"},
};

}  // namespace written

constexpr auto xterm256colorStrings = pack<charsOf(written::xterm256colorStrings)>(written::xterm256colorStrings);
constexpr auto xterm256colorKeys = pack<charsOf(written::xterm256colorKeys)>(written::xterm256colorKeys);
constexpr auto tmux256colorStrings = pack<charsOf(written::tmux256colorStrings)>(written::tmux256colorStrings);
constexpr auto tmux256colorKeys = pack<charsOf(written::tmux256colorKeys)>(written::tmux256colorKeys);
constexpr auto linuxStrings = pack<charsOf(written::linuxStrings)>(written::linuxStrings);
constexpr auto linuxKeys = pack<charsOf(written::linuxKeys)>(written::linuxKeys);
constexpr auto vt100Strings = pack<charsOf(written::vt100Strings)>(written::vt100Strings);
constexpr auto vt100Keys = pack<charsOf(written::vt100Keys)>(written::vt100Keys);
constexpr auto vt220Strings = pack<charsOf(written::vt220Strings)>(written::vt220Strings);
constexpr auto vt220Keys = pack<charsOf(written::vt220Keys)>(written::vt220Keys);

struct BuiltIn {
    std::string_view family;
    PackedView strings;
    PackedView keys;
    TerminfoFlags flags;
    int colors;  // -1: none
};

constexpr BuiltIn builtIns[] = {
    {"xterm-256color", xterm256colorStrings, xterm256colorKeys, {.bce = true, .am = true, .xenl = true}, 256},
    {"tmux-256color", tmux256colorStrings, tmux256colorKeys, {.bce = false, .am = true, .xenl = true}, 256},
    {"screen-256color", tmux256colorStrings, tmux256colorKeys, {.bce = false, .am = true, .xenl = true}, 256},
    {"linux", linuxStrings, linuxKeys, {.bce = true, .am = true, .xenl = true}, 8},
    {"vt100", vt100Strings, vt100Keys, {.bce = false, .am = true, .xenl = true}, -1},
    {"vt220", vt220Strings, vt220Keys, {.bce = false, .am = true, .xenl = true}, -1},
};

// Whether `term` is `family` or one of its variants: the family's name and
// then nothing, or a part after "-" (or "." as screen's names have it).
bool ofFamily(std::string_view term, std::string_view family) {
    if (!term.starts_with(family)) return false;
    return term.size() == family.size() || term[family.size()] == '-' || term[family.size()] == '.';
}

std::string_view textOf(PackedView table, std::string_view name) {
    for (const Place& p : table.places)
        if (std::string_view(table.chars + p.name, p.nameSize) == name) return {table.chars + p.text, p.textSize};
    return {};
}

}  // namespace

std::optional<std::string_view> builtInFamily(std::string_view term) {
    if (ofFamily(term, "tmux")) return "tmux-256color";
    if (ofFamily(term, "screen")) return "screen-256color";
    if (term.starts_with("linux")) return "linux";
    if (ofFamily(term, "vt100")) return "vt100";
    if (ofFamily(term, "vt220")) return "vt220";
    for (std::string_view xtermLike : {"xterm", "kitty", "alacritty", "foot", "ghostty", "wezterm", "contour"})
        if (ofFamily(term, xtermLike)) return "xterm-256color";
    if (term.ends_with("-256color")) return "xterm-256color";
    return std::nullopt;
}

std::optional<TerminfoEntry> builtInEntry(std::string_view term) {
    const std::optional<std::string_view> family = builtInFamily(term);
    if (!family) return std::nullopt;
    for (const BuiltIn& b : builtIns) {
        if (b.family != *family) continue;
        TerminfoEntry entry;
        for (const StringField& f : stringFields()) entry.*f.field = textOf(b.strings, f.name);
        TerminfoFlags& flags = entry;
        flags = b.flags;
        entry.colors = b.colors;
        for (const KeyCapability& c : keyCapabilities()) entry.keys.emplace_back(textOf(b.keys, c.name));
        return entry;
    }
    return std::nullopt;
}

}  // namespace corvane
