#include "terminal/cursor_moves.h"

#include "terminal/terminfo_text.h"

namespace corvane {

namespace {

// Keeps the shorter of the best so far and a candidate.
void keepShorter(std::optional<std::string>& best, std::string candidate) {
    if (!best || candidate.size() < best->size()) best = std::move(candidate);
}

std::string repeated(const std::string& one, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += one;
    return s;
}

// n cells one way: the parameter form, the one-cell form n times, or the
// absolute form on that axis.
std::optional<std::string> along(const std::string& many, const std::string& one, int n,
                                 const std::string& absolute, int to) {
    std::optional<std::string> best;
    if (!many.empty()) keepShorter(best, sendable(many, n));
    if (!one.empty() && n <= 8) keepShorter(best, repeated(sendable(one), n));
    if (!absolute.empty()) keepShorter(best, sendable(absolute, to - 1));
    return best;
}

std::optional<std::string> vertical(const Capabilities& caps, int from, int to) {
    if (from == to) return std::string();
    // cud1 is often a line feed, which the tty may turn into CR LF.
    const std::string down1 = caps.cud1 == "\n" ? std::string() : caps.cud1;
    if (to > from) return along(caps.cud, down1, to - from, caps.vpa, to);
    return along(caps.cuu, caps.cuu1, from - to, caps.vpa, to);
}

std::optional<std::string> horizontal(const Capabilities& caps, int from, int to) {
    if (from == to) return std::string();
    if (to > from) return along(caps.cuf, caps.cuf1, to - from, caps.hpa, to);
    return along(caps.cub, caps.cub1, from - to, caps.hpa, to);
}

// --- the same choice on a terminal with the ANSI moves, priced by arithmetic ---

int digits(int n) {
    int d = 1;
    for (; n >= 10 || n <= -10; n /= 10) ++d;
    return n < 0 ? d + 1 : d;
}

// One axis of a move: nothing; ESC [ n X (X one of A B C D d G); or a
// one-byte or three-byte form `times` times.
struct Step {
    char final = 0;
    int param = 0;
    const char* one = nullptr;
    int times = 0;
    std::size_t size = 0;
};

Step parameterStep(char final, int param) {
    return Step{final, param, nullptr, 0, static_cast<std::size_t>(3 + digits(param))};
}

void keepShorter(Step& best, const Step& candidate) {
    if (candidate.size < best.size) best = candidate;
}

Step ansiVertical(int from, int to) {
    if (from == to) return {};
    // cud1 is a line feed: never the one-row form down.
    if (to > from) {
        Step best = parameterStep('B', to - from);
        keepShorter(best, parameterStep('d', to));
        return best;
    }
    const int n = from - to;
    Step best = parameterStep('A', n);
    if (n <= 8) keepShorter(best, Step{0, 0, "\x1b[A", n, static_cast<std::size_t>(3 * n)});
    keepShorter(best, parameterStep('d', to));
    return best;
}

Step ansiHorizontal(int from, int to) {
    if (from == to) return {};
    const bool right = to > from;
    const int n = right ? to - from : from - to;
    Step best = parameterStep(right ? 'C' : 'D', n);
    if (n <= 8) keepShorter(best, right ? Step{0, 0, "\x1b[C", n, static_cast<std::size_t>(3 * n)}
                                        : Step{0, 0, "\b", n, static_cast<std::size_t>(n)});
    keepShorter(best, parameterStep('G', to));
    return best;
}

void append(std::string& out, const Step& step) {
    if (step.one != nullptr) {
        for (int i = 0; i < step.times; ++i) out += step.one;
    } else if (step.final != 0) {
        out += "\x1b[";
        out += std::to_string(step.param);
        out += step.final;
    }
}

std::string ansiCursorMove(std::optional<Position> from, Position to) {
    enum class Way { Absolute, Home, Relative, FromColumnOne };
    Way way = Way::Absolute;
    std::size_t best = static_cast<std::size_t>(4 + digits(to.row) + digits(to.col));
    if (to == Position{1, 1} && 3 < best) {
        way = Way::Home;
        best = 3;
    }
    Step v, h, down, across;
    if (from) {
        if (*from == to) return {};
        v = ansiVertical(from->row, to.row);
        h = ansiHorizontal(from->col, to.col);
        if (v.size + h.size < best) {
            way = Way::Relative;
            best = v.size + h.size;
        }
        // From column 1, down by line feeds, then along the row.
        const std::size_t cr = from->col == 1 ? 0 : 1;
        down = ansiVertical(from->row, to.row);
        if (to.row > from->row && static_cast<std::size_t>(to.row - from->row) <= down.size) {
            down = Step{0, 0, "\n", to.row - from->row, static_cast<std::size_t>(to.row - from->row)};
        }
        across = ansiHorizontal(1, to.col);
        if (cr + down.size + across.size < best) way = Way::FromColumnOne;
    }
    std::string out;
    switch (way) {
        case Way::Absolute:
            out = "\x1b[" + std::to_string(to.row) + ";" + std::to_string(to.col) + "H";
            break;
        case Way::Home: out = "\x1b[H"; break;
        case Way::Relative:
            append(out, v);
            append(out, h);
            break;
        case Way::FromColumnOne:
            if (from->col != 1) out += '\r';
            append(out, down);
            append(out, across);
            break;
    }
    return out;
}

}  // namespace

bool hasAnsiMoves(const Capabilities& caps) {
    return caps.cup == "\x1b[%i%p1%d;%p2%dH" && caps.home == "\x1b[H" && caps.cr == "\r" &&
           caps.cuf == "\x1b[%p1%dC" && caps.cuf1 == "\x1b[C" && caps.cub == "\x1b[%p1%dD" && caps.cub1 == "\b" &&
           caps.cuu == "\x1b[%p1%dA" && caps.cuu1 == "\x1b[A" && caps.cud == "\x1b[%p1%dB" && caps.cud1 == "\n" &&
           caps.hpa == "\x1b[%i%p1%dG" && caps.vpa == "\x1b[%i%p1%dd";
}

std::string cursorMove(const Capabilities& caps, std::optional<Position> from, Position to) {
    if (caps.ansiMoves) return ansiCursorMove(from, to);
    return cursorMoveFromStrings(caps, from, to);
}

std::string cursorMoveFromStrings(const Capabilities& caps, std::optional<Position> from, Position to) {
    std::optional<std::string> best;
    if (!caps.cup.empty()) keepShorter(best, sendable(caps.cup, to.row - 1, to.col - 1));
    if (to == Position{1, 1} && !caps.home.empty()) keepShorter(best, sendable(caps.home));
    if (from) {
        if (*from == to) return {};
        const auto v = vertical(caps, from->row, to.row);
        const auto h = horizontal(caps, from->col, to.col);
        if (v && h) keepShorter(best, *v + *h);

        // From column 1, down by line feeds, then along the row.
        const bool lineFeedMoves = caps.cud1 == "\n" || caps.ind == "\n";
        if (from->col == 1 || !caps.cr.empty()) {
            std::string s = from->col == 1 ? std::string() : sendable(caps.cr);
            std::optional<std::string> down;
            if (to.row > from->row && lineFeedMoves) down = std::string(static_cast<std::size_t>(to.row - from->row), '\n');
            const auto otherwise = vertical(caps, from->row, to.row);
            if (otherwise && (!down || otherwise->size() < down->size())) down = otherwise;
            const auto across = horizontal(caps, 1, to.col);
            if (down && across) keepShorter(best, s + *down + *across);
        }
    }
    return best.value_or(std::string());
}

}  // namespace corvane
