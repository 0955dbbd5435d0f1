#include "terminal/capability_tokens.h"

namespace corvane {

namespace {

using Kind = CapabilityToken::Kind;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// %{n}, from its digits on.
CapabilityToken constant(std::string_view s, std::size_t& at) {
    int value = 0;
    for (; at < s.size() && isDigit(s[at]) && value <= largestConstant; ++at) value = value * 10 + (s[at] - '0');
    if (at == s.size() || s[at] != '}' || value > largestConstant) return {.kind = Kind::Unsupported};
    ++at;
    return {.kind = Kind::Constant, .value = value};
}

// %d, %<width>d or %0<width>d, from what follows the % on.
CapabilityToken print(std::string_view s, std::size_t& at) {
    CapabilityToken t{.kind = Kind::Print};
    if (at < s.size() && s[at] == '0') {
        t.zeros = true;
        ++at;
    }
    for (; at < s.size() && isDigit(s[at]) && t.value < 100; ++at) t.value = t.value * 10 + (s[at] - '0');
    if (at == s.size() || s[at] != 'd' || t.value >= 100) return {.kind = Kind::Unsupported};
    ++at;
    return t;
}

}  // namespace

std::size_t paddingEnd(std::string_view s, std::size_t at) {
    if (s[at] != '$' || at + 1 >= s.size() || s[at + 1] != '<') return std::string_view::npos;
    return s.find('>', at + 2);
}

CapabilityToken nextToken(std::string_view s, std::size_t& at) {
    for (std::size_t end; at < s.size() && (end = paddingEnd(s, at)) != std::string_view::npos;) at = end + 1;
    if (at == s.size()) return {.kind = Kind::End};
    if (s[at] != '%') {
        const std::size_t from = at;
        while (at < s.size() && s[at] != '%' && paddingEnd(s, at) == std::string_view::npos) ++at;
        return {.kind = Kind::Bytes, .bytes = s.substr(from, at - from)};
    }
    if (++at == s.size()) return {.kind = Kind::Unsupported};
    const char c = s[at++];
    switch (c) {
        case '%': return {.kind = Kind::Bytes, .bytes = s.substr(at - 1, 1)};
        case 'i': return {.kind = Kind::Increment};
        case 'p':
            if (at == s.size() || (s[at] != '1' && s[at] != '2')) return {.kind = Kind::Unsupported};
            return {.kind = Kind::Parameter, .value = s[at++] - '0'};
        case '{': return constant(s, at);
        case '+':
        case '-': return {.kind = Kind::Arithmetic, .op = c};
        case '<':
        case '>':
        case '=': return {.kind = Kind::Comparison, .op = c};
        case '?': return {.kind = Kind::If};
        case 't': return {.kind = Kind::Then};
        case 'e': return {.kind = Kind::Else};
        case ';': return {.kind = Kind::EndIf};
        default: return print(s, --at);
    }
}

}  // namespace corvane
