/*
 * Turns a terminfo string into ready-made forms once, so that pricing and sending it later is
 * arithmetic and appended digits. The constructor runs parse, which works through terminfo's stack
 * language with symbols in place of actual parameter values. Where parse gives up, no forms are
 * kept and size and appendTo go through tiparm instead. Otherwise formFor picks the first form
 * whose condition holds, and size and appendTo walk its parameters in the same way: a change to
 * one needs the same change in the other, or moves are priced wrongly.
 */
#include "terminal/capability.h"

#include <charconv>

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

// Where the padding that starts at `at` ("$<" digits ">") ends, or npos.
std::size_t paddingEnd(std::string_view s, std::size_t at) {
    // A "$<" that is never closed also gives npos, from find, and its bytes are then kept as
    // ordinary ones.
    if (s[at] != '$' || at + 1 >= s.size() || s[at + 1] != '<') return std::string_view::npos;
    return s.find('>', at + 2);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The count includes the minus sign: -42 starts at 2 and one division makes it 3. Dividing n as it
// is, without negating it, keeps the smallest int from overflowing. Must agree with what
// appendDecimal writes.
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
        // The sign goes before the zeros, as in printf: -5 in width 4 has length 2 and fill 2,
        // giving "-005", while blanks would give "  -5".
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
            // Stops on the '>' itself; the loop's own increment steps past it.
            i = end;
            continue;
        }
        out += bytes[i];
    }
    return out;
}

// An empty text parses into one empty form, so hasForm is true while present is false. A
// default-constructed capability has no form at all. Both send nothing.
Capability::Capability(std::string_view terminfoText) : text_(terminfoText) {
    if (!parse()) forms_.clear();
}

bool Capability::Condition::holds(int p1, int p2) const {
    const int p = which == 1 ? p1 : p2;
    switch (op) {
        case '<': return which == 0 || p < value;
        case '>': return which == 0 || p > value;
        case '=': return which == 0 || p == value;
        default: return true;
    }
}

namespace {

// What terminfo's stack holds while a string is parsed: a parameter with
// what was added to it, a constant, or a parameter compared with one.
struct Symbol {
    enum class Kind { Parameter, Constant, Comparison } kind;
    int which = 0;
    int value = 0;  // the offset, the constant, or what the parameter is compared with
    char op = 0;
};

// Bounds constants and offsets so that an offset fits the 16 bits of Parameter::offset, and so
// that reading one more digit cannot overflow an int.
constexpr int largest = 30000;

}  // namespace

// The forms of a string made of fixed bytes, padding, "%%", "%i", parameters
// 1 and 2 with constants added or taken away, printed in decimal, and at most
// one conditional that compares a parameter with constants.
bool Capability::parse() {
    std::array<Symbol, 8> stack{};
    std::size_t depth = 0;
    int increments = 0;
    std::vector<Form> forms(1);   // before the conditional one; after it, one for each branch
    forms.front().fixed.reserve(text_.size());
    Form prefix;                  // what every branch starts with
    bool inConditional = false;   // between %? and %;
    bool conditionalDone = false;
    std::size_t branchStart = 0;  // the branch's fixed bytes and parameters when it began
    std::size_t branchCount = 0;

    // The range of forms that output goes to. Inside the conditional it is the newest branch
    // alone; outside it is all of them, so what follows %; is added to every branch, like the
    // final "m" of the 256-colour strings.
    const auto targets = [&]() -> std::pair<std::size_t, std::size_t> {
        if (inConditional) return {forms.size() - 1, forms.size()};
        return {0, forms.size()};
    };
    const auto emitByte = [&](char c) {
        const auto [from, to] = targets();
        for (std::size_t i = from; i < to; ++i) forms[i].fixed += c;
    };
    // The position must fit in a byte, so longer strings are refused. It is taken anew for each
    // form, since the branches' fixed bytes differ in length.
    const auto emitParameter = [&](Parameter p) {
        const auto [from, to] = targets();
        for (std::size_t i = from; i < to; ++i) {
            Form& f = forms[i];
            if (f.count == maxParameters || f.fixed.size() > 255) return false;
            p.at = static_cast<std::uint8_t>(f.fixed.size());
            f.parameters[f.count++] = p;
        }
        return true;
    };
    const auto push = [&stack, &depth](Symbol symbol) {
        if (depth == stack.size()) return false;
        stack[depth++] = symbol;
        return true;
    };
    const auto pop = [&stack, &depth](Symbol& out) {
        if (depth == 0) return false;
        out = stack[--depth];
        return true;
    };
    // The lengths noted here let %t tell whether the branch has sent anything since it began.
    const auto startBranch = [&]() {
        forms.push_back(prefix);
        branchStart = prefix.fixed.size();
        branchCount = prefix.count;
    };

    const std::string_view s = text_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (const std::size_t end = paddingEnd(s, i); end != std::string_view::npos) {
            i = end;
            continue;
        }
        if (s[i] != '%') {
            emitByte(s[i]);
            continue;
        }
        // A lone % at the end is refused. Like every other early return here, this leaves forms_
        // empty and the string to tiparm.
        if (++i == s.size()) return false;
        const char c = s[i];
        Symbol a{}, b{};
        switch (c) {
            case '%': emitByte('%'); break;
            // Adds one to both parameters from here on (ANSI counts from 1).
            case 'i': ++increments; break;
            case 'p':
                if (i + 1 == s.size() || (s[i + 1] != '1' && s[i + 1] != '2') || increments > 100) return false;
                // The increments seen so far become the parameter's offset, so %i affects only
                // parameters pushed after it: in "%i%p1%d", a p1 of 4 prints 5.
                if (!push({Symbol::Kind::Parameter, s[i + 1] - '0', increments, 0})) return false;
                ++i;
                break;
            case '{': {
                int value = 0;
                for (++i; i < s.size() && isDigit(s[i]) && value <= largest; ++i) value = value * 10 + (s[i] - '0');
                if (i == s.size() || s[i] != '}' || value > largest) return false;
                if (!push({Symbol::Kind::Constant, 0, value, 0})) return false;
                break;
            }
            case '+':
            case '-':
                // The right operand was pushed last, so it is popped first. It must be a constant,
                // because a constant minus a parameter cannot be kept as a parameter plus an
                // offset. "%p1%{8}%-" becomes parameter 1 with offset -8; two constants fold into
                // one.
                if (!pop(b) || !pop(a) || b.kind != Symbol::Kind::Constant || a.kind == Symbol::Kind::Comparison)
                    return false;
                a.value += c == '+' ? b.value : -b.value;
                if (a.value > largest || a.value < -largest || !push(a)) return false;
                break;
            case '<':
            case '>':
            case '=':
                // The offset moves to the constant's side so that holds can compare the raw
                // parameter: after %i, a test of p1 against 8 with '<' becomes p1 < 7.
                if (!pop(b) || !pop(a) || a.kind != Symbol::Kind::Parameter || b.kind != Symbol::Kind::Constant)
                    return false;
                // (p + offset) < n holds where p < n - offset.
                if (!push({Symbol::Kind::Comparison, a.which, b.value - a.value, c})) return false;
                break;
            case '?':
                // Nested and second conditionals are left to tiparm, and so is one that begins
                // with values still on the stack.
                if (inConditional || conditionalDone || depth != 0) return false;
                inConditional = true;
                // What was sent before the conditional belongs to every branch, so it is set aside
                // and each branch starts as a copy of it.
                prefix = forms.front();
                forms.clear();
                startBranch();
                break;
            case 't': {
                Form& f = forms.back();
                // The condition comes before anything of the branch is sent.
                if (!inConditional || !pop(a) || a.kind != Symbol::Kind::Comparison || f.when.which != 0 ||
                    f.fixed.size() != branchStart || f.count != branchCount)
                    return false;
                f.when = Condition{static_cast<std::uint8_t>(a.which), a.op, a.value};
                break;
            }
            case 'e':
                // A branch without a condition would always match and hide those after it, so only
                // the last one may lack it.
                if (!inConditional || forms.back().when.which == 0) return false;
                startBranch();
                break;
            case ';':
                if (!inConditional) return false;
                // Without a last %e, nothing of the conditional is sent where
                // no condition holds.
                if (forms.back().when.which != 0) startBranch();
                inConditional = false;
                conditionalDone = true;
                break;
            default: {
                // A number printed: %d, %<width>d or %0<width>d.
                Parameter p;
                if (s[i] == '0') {
                    p.zeros = true;
                    ++i;
                }
                int width = 0;
                // The width stops short of 100, which fits its byte. Other conversions, such as %c
                // and %s, fail the test for 'd' below.
                for (; i < s.size() && isDigit(s[i]) && width < 100; ++i) width = width * 10 + (s[i] - '0');
                if (i == s.size() || s[i] != 'd' || width >= 100 || !pop(a)) return false;
                p.width = static_cast<std::uint8_t>(width);
                // A constant's digits are known already, so they become fixed bytes and take up no
                // parameter slot.
                if (a.kind == Symbol::Kind::Constant) {
                    std::string digits;
                    appendDecimal(digits, a.value, p.width, p.zeros);
                    for (const char d : digits) emitByte(d);
                } else if (a.kind == Symbol::Kind::Parameter) {
                    p.which = static_cast<std::uint8_t>(a.which);
                    p.offset = static_cast<std::int16_t>(a.value);
                    if (!emitParameter(p)) return false;
                } else {
                    return false;
                }
            }
        }
    }
    if (inConditional) return false;
    for (const Form& f : forms)
        if (f.fixed.size() > 255) return false;
    // The only place that sets forms_, once the whole string has been understood.
    forms_ = std::move(forms);
    return true;
}

// Order matters, as the conditions are an else-if chain: with the 256-colour setaf, 5 also
// satisfies p < 16 but must stop at p < 8. The last form has no condition, so null comes back only
// when there are no forms.
const Capability::Form* Capability::formFor(int p1, int p2) const {
    for (const Form& f : forms_)
        if (f.when.holds(p1, p2)) return &f;
    return nullptr;
}

std::size_t Capability::size(int p1, int p2) const {
    const Form* f = formFor(p1, p2);
    // Without a form the only way to learn the length is to format the string.
    if (f == nullptr) return hasForm() ? 0 : bytes(p1, p2).size();
    std::size_t n = f->fixed.size();
    for (std::size_t i = 0; i < f->count; ++i) {
        const Parameter& p = f->parameters[i];
        // Colour 200 in the 256-colour setaf: the fixed bytes ESC [ 38;5; m count 8, the digits 3,
        // so 11.
        const std::size_t length = decimalLength((p.which == 1 ? p1 : p2) + p.offset);
        n += length > p.width ? length : p.width;
    }
    return n;
}

void Capability::appendTo(std::string& out, int p1, int p2) const {
    if (!hasForm()) {
        if (!present()) return;
        // tiparm leaves padding in its result, so it is stripped after the call. On a null result
        // nothing is appended.
        const char* s = tiparm(text_.c_str(), p1, p2);
        if (s != nullptr) out += withoutPadding(s);
        return;
    }
    const Form* f = formFor(p1, p2);
    if (f == nullptr) return;
    // Marks how much of the fixed bytes has been sent. For "\x1b[%i%p1%d;%p2%dH" these are ESC [ ;
    // H with parameters at 2 and 3, so p1 = 4 and p2 = 9 send ESC [ 5 ; 10 H.
    std::size_t from = 0;
    for (std::size_t i = 0; i < f->count; ++i) {
        const Parameter& p = f->parameters[i];
        out.append(f->fixed, from, p.at - from);
        appendDecimal(out, (p.which == 1 ? p1 : p2) + p.offset, p.width, p.zeros);
        from = p.at;
    }
    // The rest after the last parameter, or the whole string where it has none.
    out.append(f->fixed, from);
}

std::string Capability::bytes(int p1, int p2) const {
    std::string out;
    appendTo(out, p1, p2);
    return out;
}

}  // namespace corvane
