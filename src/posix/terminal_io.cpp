#include "posix/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace corvane {

namespace {

bool descriptorUnusable(int error) { return error == EBADF || error == EINVAL; }

}  // namespace

WriteResult writeAll(int fd, std::string_view bytes, const SignalNotes& notes, double refusalLimit) {
    // An ending signal that comes while the terminal holds the write up ends
    // it at once. One that came before (the hand-back on the way out) gives
    // the terminal a second to take the rest; the wake interrupts a write
    // still blocked then.
    const double started = monotonicSeconds();
    const bool endingBefore = notes.ending != 0;
    if (endingBefore) wakeWithinASecond();
    const auto givingUp = [&](bool interrupted) {
        if (notes.ending == 0) return false;
        return !endingBefore || interrupted || monotonicSeconds() - started >= graceSeconds;
    };
    int interruptions = 0;
    double refusedSince = -1;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            interruptions = 0;
            refusedSince = -1;
            // A blocking write cut short by a signal returns what it wrote.
            if (!bytes.empty() && givingUp(false)) return WriteResult::GaveUp;
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EINTR) {
            if (givingUp(true)) return WriteResult::GaveUp;
            if (++interruptions > interruptionsAllowed) return WriteResult::Gone;
        } else if (error == EAGAIN || error == EWOULDBLOCK) {
            const double now = monotonicSeconds();
            if (refusedSince < 0) refusedSince = now;
            double left = refusedSince + refusalLimit - now;
            if (left <= 0) return WriteResult::Gone;
            if (endingBefore) left = std::min(left, started + graceSeconds - now);
            // Waiting until it takes more: the signals held back but inside
            // ppoll, so that an ending signal just before the wait ends it.
            const HeldSignals held;
            if (givingUp(false)) return WriteResult::GaveUp;
            pollfd out{fd, POLLOUT, 0};
            const timespec timeout = toTimespec(left);
            const int ready = ppoll(&out, 1, &timeout, held.whileWaiting());
            if (ready < 0 && errno != EINTR) return WriteResult::Gone;
            if (ready > 0 && (out.revents & POLLNVAL) != 0) return WriteResult::Unusable;
            if (ready > 0 && (out.revents & (POLLERR | POLLHUP)) != 0) return WriteResult::Gone;
        } else {
            return descriptorUnusable(error) ? WriteResult::Unusable : WriteResult::Gone;
        }
    }
    return WriteResult::Written;
}

ReadResult readSome(int fd, std::string& into, std::size_t limit) {
    const std::size_t had = into.size();
    // The room stays while the read is tried again: shrinking it between
    // tries would let the next growth clear what the read brought.
    into.resize(had + limit);
    for (int interruptions = 0;;) {
        const ssize_t n = ::read(fd, into.data() + had, limit);
        if (n > 0) {
            into.resize(had + static_cast<std::size_t>(n));
            return ReadResult::Got;
        }
        if (n < 0 && errno == EINTR && ++interruptions <= interruptionsAllowed) continue;
        const int error = n < 0 ? errno : 0;
        into.resize(had);
        if (error == EAGAIN || error == EWOULDBLOCK) return ReadResult::Nothing;
        if (descriptorUnusable(error)) return ReadResult::Unusable;
        return ReadResult::Gone;  // 0 is end of file; EIO a hung-up terminal
    }
}

TerminalSize terminalSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
    return {size.ws_row, size.ws_col};
}

}  // namespace corvane
