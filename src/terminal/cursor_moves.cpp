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

}  // namespace

std::string cursorMove(const Capabilities& caps, std::optional<Position> from, Position to) {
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
