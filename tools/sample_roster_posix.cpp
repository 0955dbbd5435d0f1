/*
 * Passes the arguments through unchanged and writes the roster with plain system calls, turning
 * errno into the result's text.
 */
#include "sample_roster_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvane::sample {

const std::string_view rosterFileName = "ROSTER.";

WriteResult writeNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (replace ? 0 : O_EXCL), 0666);
    if (fd < 0) return {WriteResult::Failed::Create, errno == EEXIST, std::strerror(errno)};
    std::size_t done = 0;
    // A write may take fewer bytes than asked, so each round resumes at done; a signal's
    // interruption just retries.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return {WriteResult::Failed::Write, false, std::strerror(error)};
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return {WriteResult::Failed::Write, false, std::strerror(errno)};
    return {};
}

}  // namespace corvane::sample

int main(int argc, char** argv) { return corvane::sample::runSampleRosterTool(argc, argv); }
