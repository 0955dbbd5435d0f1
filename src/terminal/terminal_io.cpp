#include "terminal/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

bool writeAll(int fd, std::string_view bytes) {
    int interruptions = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            interruptions = 0;
        } else if (n < 0 && errno == EINTR) {
            if (++interruptions > interruptionsAllowed) return false;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the terminal non-blocking: wait until it takes more.
            pollfd out{fd, POLLOUT, 0};
            if (poll(&out, 1, -1) < 0 && errno != EINTR) return false;
            if ((out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
        } else {
            return false;
        }
    }
    return true;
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
        return ReadResult::Gone;  // 0 is end of file; EIO a hung-up terminal
    }
}

TerminalSize terminalSize(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
    return {size.ws_row, size.ws_col};
}

}  // namespace corvane
