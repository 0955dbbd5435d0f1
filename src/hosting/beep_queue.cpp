#include "hosting/beep_queue.h"

#include <algorithm>

namespace corvane {

std::optional<double> BeepQueue::admit(double now) {
    // Three beeps still to come or sounding leave room for a fourth; the
    // tolerance keeps a beep asked for on a tone's last instant from
    // counting one too many.
    const double ahead = end_ - now;
    if (ahead > (most - 1) * length + 1e-9) return std::nullopt;
    const double start = std::max(now, end_);
    end_ = start + length;
    return start;
}

}  // namespace corvane
