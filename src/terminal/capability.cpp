#include "terminal/capability.h"

#include <charconv>

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

// Where the padding that starts at `at` ("$<" digits ">") ends, or npos.
std::size_t paddingEnd(std::string_view s, std::size_t at) {
    if (s[at] != '$' || at + 1 >= s.size() || s[at + 1] != '<') return std::string_view::npos;
    return s.find('>', at + 2);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t decimalLength(int n) {
    std::size_t length = n < 0 ? 2 : 1;
    for (; n >= 10 || n <= -10; n /= 10) ++length;
    return length;
}

// printf's "%d", "%<width>d" or "%0<width>d".
void appendDecimal(std::string& out, int n, std::size_t width, bool zeros) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    const std::size_t fill = width > length ? width - length : 0;
    if (!zeros) {
        out.append(fill, ' ');
        out.append(digits, end);
    } else {
        const bool negative = n < 0;
        if (negative) out += '-';
        out.append(fill, '0');
        out.append(digits + (negative ? 1 : 0), end);
    }
}

}  // namespace

std::string withoutPadding(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (const std::size_t end = paddingEnd(bytes, i); end != std::string_view::npos) {
            i = end;
            continue;
        }
        out += bytes[i];
    }
    return out;
}

Capability::Capability(std::string_view terminfoText) : text_(terminfoText) {
    hasForm_ = parse();
    if (!hasForm_) {
        fixed_.clear();
        parameterCount_ = 0;
    }
}

// The form of a string made of fixed bytes, padding, "%%", "%i" and
// parameters 1 and 2 each printed at once in decimal ("%p1%d", "%p2%03d").
bool Capability::parse() {
    int increments = 0;
    const std::string_view s = text_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t end = paddingEnd(s, i); end != std::string_view::npos) {
            i = end;
            continue;
        }
        if (s[i] != '%') {
            fixed_ += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        if (s[i] == '%') {
            fixed_ += '%';
        } else if (s[i] == 'i') {
            // Adds one to both parameters from here on (ANSI counts from 1).
            ++increments;
        } else if (s[i] == 'p') {
            if (i + 2 >= s.size() || (s[i + 1] != '1' && s[i + 1] != '2') || s[i + 2] != '%') return false;
            Parameter p;
            p.which = static_cast<std::uint8_t>(s[i + 1] - '0');
            i += 3;
            if (i < s.size() && s[i] == '0') {
                p.zeros = true;
                ++i;
            }
            int width = 0;
            for (; i < s.size() && isDigit(s[i]) && width < 100; ++i) width = width * 10 + (s[i] - '0');
            if (i == s.size() || s[i] != 'd' || width >= 100 || increments > 100) return false;
            if (parameterCount_ == maxParameters || fixed_.size() > 255) return false;
            p.width = static_cast<std::uint8_t>(width);
            p.offset = static_cast<std::int8_t>(increments);
            p.at = static_cast<std::uint8_t>(fixed_.size());
            parameters_[parameterCount_++] = p;
        } else {
            return false;
        }
    }
    return fixed_.size() <= 255;
}

std::size_t Capability::size(int p1, int p2) const {
    if (!hasForm_) return bytes(p1, p2).size();
    std::size_t n = fixed_.size();
    for (std::size_t i = 0; i < parameterCount_; ++i) {
        const Parameter& p = parameters_[i];
        const std::size_t length = decimalLength((p.which == 1 ? p1 : p2) + p.offset);
        n += length > p.width ? length : p.width;
    }
    return n;
}

void Capability::appendTo(std::string& out, int p1, int p2) const {
    if (!hasForm_) {
        if (!present()) return;
        const char* s = tiparm(text_.c_str(), p1, p2);
        if (s != nullptr) out += withoutPadding(s);
        return;
    }
    std::size_t from = 0;
    for (std::size_t i = 0; i < parameterCount_; ++i) {
        const Parameter& p = parameters_[i];
        out.append(fixed_, from, p.at - from);
        appendDecimal(out, (p.which == 1 ? p1 : p2) + p.offset, p.width, p.zeros);
        from = p.at;
    }
    out.append(fixed_, from);
}

std::string Capability::bytes(int p1, int p2) const {
    std::string out;
    appendTo(out, p1, p2);
    return out;
}

}  // namespace corvane
