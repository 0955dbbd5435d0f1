#include "terminal/terminfo_text.h"

#include <charconv>

#include <term.h>

namespace corvane {

std::string sendable(std::string_view capability) {
    std::string out;
    out.reserve(capability.size());
    for (std::size_t i = 0; i < capability.size(); ++i) {
        if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
            const std::size_t end = capability.find('>', i + 2);
            if (end != std::string_view::npos) {
                i = end;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

namespace {

void appendNumber(std::string& out, int n) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

bool finalByte(char c) { return c >= '@' && c <= '~'; }

// The forms of cup, hpa, vpa, cuf, cub, cuu, cud and ech that nearly every
// terminal has, formatted here: tiparm interprets the whole string on every
// call, and choosing a cursor move prices many candidates. Empty where the
// capability has another form.
std::string standardForm(std::string_view capability, int p1) {
    constexpr std::string_view plain = "\x1b[%p1%d";
    constexpr std::string_view fromOne = "\x1b[%i%p1%d";
    std::string out;
    if (capability.size() == plain.size() + 1 && capability.starts_with(plain) && finalByte(capability.back())) {
        out = "\x1b[";
        appendNumber(out, p1);
    } else if (capability.size() == fromOne.size() + 1 && capability.starts_with(fromOne) &&
               finalByte(capability.back())) {
        out = "\x1b[";
        appendNumber(out, p1 + 1);
    } else {
        return out;
    }
    out += capability.back();
    return out;
}

std::string standardForm(std::string_view capability, int p1, int p2) {
    std::string out;
    if (capability != "\x1b[%i%p1%d;%p2%dH") return out;
    out = "\x1b[";
    appendNumber(out, p1 + 1);
    out += ';';
    appendNumber(out, p2 + 1);
    out += 'H';
    return out;
}

}  // namespace

std::string sendable(const std::string& capability, int p1) {
    if (capability.empty()) return {};
    if (std::string s = standardForm(capability, p1); !s.empty()) return s;
    const char* text = tiparm(capability.c_str(), p1);
    return text == nullptr ? std::string{} : sendable(std::string_view(text));
}

std::string sendable(const std::string& capability, int p1, int p2) {
    if (capability.empty()) return {};
    if (std::string s = standardForm(capability, p1, p2); !s.empty()) return s;
    const char* text = tiparm(capability.c_str(), p1, p2);
    return text == nullptr ? std::string{} : sendable(std::string_view(text));
}

}  // namespace corvane
