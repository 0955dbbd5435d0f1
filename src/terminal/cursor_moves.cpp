#include "terminal/cursor_moves.h"

#include <array>

namespace corvane {

namespace {

// A capability sent `times` times with the parameters p1 and p2.
struct Step {
    const Capability* cap = nullptr;
    int p1 = 0;
    int p2 = 0;
    int times = 0;
    std::size_t size = 0;
};

Step once(const Capability& cap, int p1, int p2 = 0) { return {&cap, p1, p2, 1, cap.size(p1, p2)}; }
Step repeated(const Capability& cap, int times) {
    return {&cap, 0, 0, times, cap.size() * static_cast<std::size_t>(times)};
}

// Keeps the cheaper of the best so far and a candidate: the earlier on a tie.
template <typename T>
void keepCheaper(std::optional<T>& best, const T& candidate) {
    if (!best || candidate.size < best->size) best = candidate;
}

// n cells one way: the parameter form, the one-cell form n times, or the
// absolute form on that axis.
std::optional<Step> along(const Capability& many, const Capability& one, int n, const Capability& absolute, int to) {
    std::optional<Step> best;
    if (many.present()) keepCheaper(best, once(many, n));
    if (one.present() && n <= 8) keepCheaper(best, repeated(one, n));
    if (absolute.present()) keepCheaper(best, once(absolute, to - 1));
    return best;
}

const Capability missing;

std::optional<Step> vertical(const TerminalDescription& d, int from, int to) {
    if (from == to) return Step{};
    // cud1 is often a line feed, which the tty may turn into CR LF.
    const Capability& down1 = d.cud1.text() == "\n" ? missing : d.cud1;
    if (to > from) return along(d.cud, down1, to - from, d.vpa, to);
    return along(d.cuu, d.cuu1, from - to, d.vpa, to);
}

std::optional<Step> horizontal(const TerminalDescription& d, int from, int to) {
    if (from == to) return Step{};
    if (to > from) return along(d.cuf, d.cuf1, to - from, d.hpa, to);
    return along(d.cub, d.cub1, from - to, d.hpa, to);
}

// A move as up to three steps: a CR, one along each axis.
struct Plan {
    std::array<Step, 3> steps{};
    std::size_t size = 0;
};

Plan planOf(std::initializer_list<Step> steps) {
    Plan plan;
    std::size_t i = 0;
    for (const Step& s : steps) {
        plan.steps[i++] = s;
        plan.size += s.size;
    }
    return plan;
}

std::optional<Plan> choose(const TerminalDescription& d, std::optional<Position> from, Position to) {
    std::optional<Plan> best;
    if (from && *from == to) return Plan{};
    if (d.cup.present()) keepCheaper(best, planOf({once(d.cup, to.row - 1, to.col - 1)}));
    if (to == Position{1, 1} && d.home.present()) keepCheaper(best, planOf({once(d.home, 0)}));
    if (!from) return best;

    const auto v = vertical(d, from->row, to.row);
    const auto h = horizontal(d, from->col, to.col);
    if (v && h) keepCheaper(best, planOf({*v, *h}));

    // From column 1, down by line feeds, then along the row.
    if (from->col != 1 && !d.cr.present()) return best;
    const Step cr = from->col == 1 ? Step{} : once(d.cr, 0);
    std::optional<Step> down;
    const Capability& lineFeed = d.cud1.text() == "\n" ? d.cud1 : d.ind.text() == "\n" ? d.ind : missing;
    if (to.row > from->row && lineFeed.present()) down = repeated(lineFeed, to.row - from->row);
    if (v && (!down || v->size < down->size)) down = v;
    const auto across = horizontal(d, 1, to.col);
    if (down && across) keepCheaper(best, planOf({cr, *down, *across}));
    return best;
}

}  // namespace

void appendCursorMove(std::string& out, const TerminalDescription& d, std::optional<Position> from, Position to) {
    const auto plan = choose(d, from, to);
    if (!plan) return;
    for (const Step& s : plan->steps) {
        for (int i = 0; i < s.times; ++i) s.cap->appendTo(out, s.p1, s.p2);
    }
}

std::size_t cursorMoveSize(const TerminalDescription& d, std::optional<Position> from, Position to) {
    const auto plan = choose(d, from, to);
    return plan ? plan->size : 0;
}

std::size_t shortestMoveRight(const TerminalDescription& d) {
    std::optional<std::size_t> least;
    for (const Capability* cap : {&d.cup, &d.cuf, &d.cuf1, &d.hpa}) {
        if (cap->present() && (!least || cap->leastSize() < *least)) least = cap->leastSize();
    }
    return least.value_or(0);
}

std::string cursorMove(const TerminalDescription& d, std::optional<Position> from, Position to) {
    std::string out;
    appendCursorMove(out, d, from, to);
    return out;
}

}  // namespace corvane
