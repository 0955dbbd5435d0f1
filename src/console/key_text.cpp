#include "console/key_text.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace corvane {

namespace scan {
std::uint8_t altLetter(char letter) {
    // The letter keys' scan codes follow the rows of the keyboard.
    static constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr std::uint8_t firsts[] = {16, 30, 44};
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    for (int r = 0; r < 3; ++r) {
        const auto at = rows[r].find(c);
        if (at != std::string_view::npos) return static_cast<std::uint8_t>(firsts[r] + at);
    }
    return 0;
}
}  // namespace scan

namespace {

struct NamedKey {
    std::string_view name;
    KeyText key;
};

const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> table = [] {
        std::vector<NamedKey> t = {
            {"enter", keys::enter},
            {"bs", keys::backspace},
            {"esc", keys::escape},
            {"tab", "\t"},
            {"left", extendedKey(scan::left)},
            {"right", extendedKey(scan::right)},
            {"up", extendedKey(scan::up)},
            {"down", extendedKey(scan::down)},
            {"home", extendedKey(scan::home)},
            {"end", extendedKey(scan::end)},
            {"pgup", extendedKey(scan::pageUp)},
            {"pgdn", extendedKey(scan::pageDown)},
            {"ins", extendedKey(scan::insert)},
            {"del", extendedKey(scan::del)},
            {"lt", "<"},
        };
        static const std::array<std::string, 12> fnames = {"f1", "f2", "f3", "f4", "f5", "f6",
                                                           "f7", "f8", "f9", "f10", "f11", "f12"};
        for (int n = 1; n <= 12; ++n) t.push_back({fnames[n - 1], extendedKey(scan::function(n))});
        return t;
    }();
    return table;
}

}  // namespace

std::string keyName(std::string_view key) {
    for (const auto& named : namedKeys())
        if (named.key == key) {
            // Appended to, not "<" + name: GCC 12 takes the insertion at the
            // front for an overlapping copy (a false -Wrestrict, bug 105651).
            std::string text = "<";
            text += named.name;
            text += '>';
            return text;
        }
    if (isExtended(key)) {
        const auto code = static_cast<std::uint8_t>(key[1]);
        for (char c = 'a'; c <= 'z'; ++c)
            if (scan::altLetter(c) == code) return std::string("<a-") + c + ">";
        return "<scan" + std::to_string(code) + ">";
    }
    if (key.size() == 1) {
        const auto c = static_cast<unsigned char>(key[0]);
        if (c >= 32 && c < 127) return std::string(key);
        char buf[8];
        std::snprintf(buf, sizeof buf, "<%u>", c);
        return buf;
    }
    return "<?>";
}

std::vector<KeyText> parseKeys(std::string_view script) {
    std::vector<KeyText> out;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '<') {
            out.push_back(charKey(script[i]));
            continue;
        }
        const auto close = script.find('>', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
        const auto name = script.substr(i + 1, close - i - 1);
        i = close;
        bool found = false;
        for (const auto& named : namedKeys())
            if (named.name == name) {
                out.push_back(named.key);
                found = true;
                break;
            }
        if (found) continue;
        if (name.size() == 3 && name.substr(0, 2) == "a-" && scan::altLetter(name[2]) != 0) {
            out.push_back(extendedKey(scan::altLetter(name[2])));
        } else if (name.size() > 4 && name.substr(0, 4) == "scan") {
            out.push_back(extendedKey(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(4))))));  // "<scan15>"
        } else if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
            out.push_back(charKey(static_cast<char>(std::stoi(std::string(name)))));  // "<27>": a raw code
        } else {
            throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
        }
    }
    return out;
}

}  // namespace corvane
