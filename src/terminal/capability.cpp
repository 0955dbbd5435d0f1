#include "terminal/capability.h"

#include <algorithm>
#include <charconv>
#include <utility>

// term.h defines a macro for every capability's long name; it stays last.
#include <term.h>

namespace corvane {

namespace {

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

// --- the tokenizer: a terminfo string read as the pieces that forms are
// built from, runs of fixed bytes and the %-codes a form can hold ---

struct Token {
    enum class Kind {
        End,          // the string's end
        Unsupported,  // what no form holds
        Bytes,        // fixed bytes (`bytes`); "%%" is one '%'
        Increment,    // %i
        Parameter,    // %p1, %p2 (`value`: which)
        Constant,     // %{n} (`value`)
        Arithmetic,   // %+ %- (`op`)
        Comparison,   // %< %> %= (`op`)
        If,           // %?
        Then,         // %t
        Else,         // %e
        EndIf,        // %;
        Print,        // %d, %<width>d, %0<width>d (`value`: the width, 0 for none; `zeros`)
    };
    Kind kind = Kind::End;
    std::string_view bytes{};
    int value = 0;
    char op = 0;
    bool zeros = false;
};

// Constants and their sums stay within this, so that a parameter's offset
// fits in 16 bits.
constexpr int largestConstant = 30000;

using Kind = Token::Kind;

// Where the padding that starts at `at` ("$<" ... ">") ends, or npos.
std::size_t paddingEnd(std::string_view s, std::size_t at) {
    // A "$<" that is never closed also gives npos, from find, and its bytes are then kept as
    // ordinary ones.
    if (s[at] != '$' || at + 1 >= s.size() || s[at + 1] != '<') return std::string_view::npos;
    return s.find('>', at + 2);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// %{n}, from its digits on.
Token constantToken(std::string_view s, std::size_t& at) {
    int value = 0;
    for (; at < s.size() && isDigit(s[at]) && value <= largestConstant; ++at) value = value * 10 + (s[at] - '0');
    if (at == s.size() || s[at] != '}' || value > largestConstant) return {.kind = Kind::Unsupported};
    ++at;
    return {.kind = Kind::Constant, .value = value};
}

// %d, %<width>d or %0<width>d, from what follows the % on.
Token printToken(std::string_view s, std::size_t& at) {
    Token t{.kind = Kind::Print};
    if (at < s.size() && s[at] == '0') {
        t.zeros = true;
        ++at;
    }
    for (; at < s.size() && isDigit(s[at]) && t.value < 100; ++at) t.value = t.value * 10 + (s[at] - '0');
    if (at == s.size() || s[at] != 'd' || t.value >= 100) return {.kind = Kind::Unsupported};
    ++at;
    return t;
}

// The token that starts at `at` in `s`; `at` moves past it. Padding ($<5>)
// is skipped.
Token nextToken(std::string_view s, std::size_t& at) {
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
        case '{': return constantToken(s, at);
        case '+':
        case '-': return {.kind = Kind::Arithmetic, .op = c};
        case '<':
        case '>':
        case '=': return {.kind = Kind::Comparison, .op = c};
        case '?': return {.kind = Kind::If};
        case 't': return {.kind = Kind::Then};
        case 'e': return {.kind = Kind::Else};
        case ';': return {.kind = Kind::EndIf};
        default: return printToken(s, --at);
    }
}

}  // namespace

std::string withoutPadding(std::string_view bytes) {
    if (bytes.find('$') == std::string_view::npos) return std::string(bytes);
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

// --- the form builder ---

// The forms of a string made of fixed bytes, padding, "%%", one "%i",
// parameters 1 and 2 with constants added or taken away, printed in decimal,
// and at most one conditional that compares a parameter with constants; it
// takes the string's tokens one by one.
class Capability::FormBuilder {
public:
    explicit FormBuilder(std::size_t length) : forms_(1) { forms_.front().fixed.reserve(length); }

    // False where the string has no form.
    bool take(const Token& t);
    bool finish(std::vector<Form>& forms);

private:
    // What terminfo's stack holds: a parameter with what was added to it, a
    // constant, or a parameter compared with one.
    struct Symbol {
        enum class Kind { Parameter, Constant, Comparison } kind;
        int which = 0;
        int value = 0;  // the offset, the constant, or what the parameter is compared with
        char op = 0;
    };

    // What is read goes to the forms from this one on: to every form
    // outside the conditional, to the branch being read inside it.
    std::size_t firstTarget() const { return inConditional_ ? forms_.size() - 1 : 0; }
    bool push(Symbol symbol);
    bool pop(Symbol& out);
    void addBytes(std::string_view bytes);
    bool print(int width, bool zeros);
    bool arithmetic(char op);
    bool comparison(char op);
    bool startConditional();
    bool condition();
    void startBranch();

    std::array<Symbol, 8> stack_{};
    std::size_t depth_ = 0;
    bool incremented_ = false;
    bool parameterSeen_ = false;
    // Before the conditional one form; from %? on, one for each branch.
    std::vector<Form> forms_;
    Form prefix_;                 // what every branch starts with
    bool inConditional_ = false;  // between %? and %;
    bool conditionalDone_ = false;
    std::size_t branchStart_ = 0;  // the branch's fixed bytes and parameters when it began
    std::size_t branchCount_ = 0;
};

bool Capability::FormBuilder::take(const Token& t) {
    switch (t.kind) {
        case Kind::Bytes: addBytes(t.bytes); return true;
        // Adds one to both parameters from here on (ANSI counts from 1).
        // tiparm adds it once however many there are: a second is left to it.
        case Kind::Increment: return !std::exchange(incremented_, true);
        case Kind::Parameter:
            parameterSeen_ = true;
            return push({Symbol::Kind::Parameter, t.value, incremented_ ? 1 : 0, 0});
        case Kind::Constant: return push({Symbol::Kind::Constant, 0, t.value, 0});
        case Kind::Arithmetic: return arithmetic(t.op);
        case Kind::Comparison: return comparison(t.op);
        case Kind::Print: return print(t.value, t.zeros);
        case Kind::If: return startConditional();
        case Kind::Then: return condition();
        case Kind::Else:
            if (!inConditional_ || forms_.back().when.which == 0) return false;
            startBranch();
            return true;
        case Kind::EndIf:
            if (!inConditional_) return false;
            // Without a last %e, nothing of the conditional is sent where no
            // condition holds.
            if (forms_.back().when.which != 0) startBranch();
            inConditional_ = false;
            conditionalDone_ = true;
            return true;
        case Kind::End:
        case Kind::Unsupported: return false;
    }
    return false;
}

bool Capability::FormBuilder::finish(std::vector<Form>& forms) {
    // Without any %p, tiparm reads a string with %i as termcap's kind, whose
    // parameters it pushes itself.
    if (inConditional_ || (incremented_ && !parameterSeen_)) return false;
    for (const Form& f : forms_)
        if (f.fixed.size() > 255) return false;
    forms = std::move(forms_);
    return true;
}

bool Capability::FormBuilder::push(Symbol symbol) {
    if (depth_ == stack_.size()) return false;
    stack_[depth_++] = symbol;
    return true;
}

bool Capability::FormBuilder::pop(Symbol& out) {
    if (depth_ == 0) return false;
    out = stack_[--depth_];
    return true;
}

void Capability::FormBuilder::addBytes(std::string_view bytes) {
    for (std::size_t i = firstTarget(); i < forms_.size(); ++i) forms_[i].fixed += bytes;
}

// A constant's digits are fixed bytes; a parameter's are a place in them.
bool Capability::FormBuilder::print(int width, bool zeros) {
    Symbol a{};
    if (!pop(a) || a.kind == Symbol::Kind::Comparison) return false;
    Parameter p;
    p.width = static_cast<std::uint8_t>(width);
    p.zeros = zeros;
    if (a.kind == Symbol::Kind::Constant) {
        std::string digits;
        appendDecimal(digits, a.value, p.width, p.zeros);
        addBytes(digits);
        return true;
    }
    p.which = static_cast<std::uint8_t>(a.which);
    p.offset = static_cast<std::int16_t>(a.value);
    for (std::size_t i = firstTarget(); i < forms_.size(); ++i) {
        Form& f = forms_[i];
        if (f.count == maxParameters || f.fixed.size() > 255) return false;
        p.at = static_cast<std::uint8_t>(f.fixed.size());
        f.parameters[f.count++] = p;
    }
    return true;
}

// A constant added to a parameter or a constant, or taken away.
bool Capability::FormBuilder::arithmetic(char op) {
    Symbol a{}, b{};
    if (!pop(b) || !pop(a) || b.kind != Symbol::Kind::Constant || a.kind == Symbol::Kind::Comparison) return false;
    a.value += op == '+' ? b.value : -b.value;
    return a.value <= largestConstant && a.value >= -largestConstant && push(a);
}

// A parameter compared with a constant: (p + offset) < n holds where
// p < n - offset.
bool Capability::FormBuilder::comparison(char op) {
    Symbol a{}, b{};
    if (!pop(b) || !pop(a) || a.kind != Symbol::Kind::Parameter || b.kind != Symbol::Kind::Constant) return false;
    return push({Symbol::Kind::Comparison, a.which, b.value - a.value, op});
}

bool Capability::FormBuilder::startConditional() {
    if (inConditional_ || conditionalDone_ || depth_ != 0) return false;
    inConditional_ = true;
    prefix_ = forms_.front();
    forms_.clear();
    startBranch();
    return true;
}

// %t: the comparison on the stack decides the branch, before anything of
// the branch is sent.
bool Capability::FormBuilder::condition() {
    Symbol a{};
    if (!inConditional_ || !pop(a) || a.kind != Symbol::Kind::Comparison) return false;
    Form& f = forms_.back();
    if (f.when.which != 0 || f.fixed.size() != branchStart_ || f.count != branchCount_) return false;
    f.when = Condition{static_cast<std::uint8_t>(a.which), a.op, a.value};
    return true;
}

void Capability::FormBuilder::startBranch() {
    // The strings with conditions have a few branches: the colours' three.
    if (forms_.capacity() < 4) forms_.reserve(4);
    forms_.push_back(prefix_);
    branchStart_ = prefix_.fixed.size();
    branchCount_ = prefix_.count;
}

bool Capability::parse() {
    // Most strings are fixed bytes alone: their one form is those bytes.
    if (text_.find('%') == std::string::npos) {
        Form& f = forms_.emplace_back();
        f.fixed = withoutPadding(text_);
        return f.fixed.size() <= 255;
    }
    FormBuilder builder(text_.size());
    std::size_t at = 0;
    for (;;) {
        const Token t = nextToken(text_, at);
        if (t.kind == Kind::End) break;
        if (!builder.take(t)) return false;
    }
    return builder.finish(forms_);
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

std::size_t Capability::leastSize() const {
    std::size_t least = 0;
    for (std::size_t k = 0; k < forms_.size(); ++k) {
        const Form& f = forms_[k];
        std::size_t n = f.fixed.size();
        for (std::size_t i = 0; i < f.count; ++i) n += std::max<std::size_t>(f.parameters[i].width, 1);
        if (k == 0 || n < least) least = n;
    }
    return least;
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
