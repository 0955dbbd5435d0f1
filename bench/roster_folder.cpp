#include "roster_folder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace corvane::bench {

namespace fs = std::filesystem;

RosterFolder::RosterFolder(const Options& options) {
    char name[] = "/tmp/corvane-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = name;
    const pid_t pid = fork();
    if (pid == 0) {
        execl(options.sampleTool.c_str(), options.sampleTool.c_str(), path_.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || fs::file_size(path_ / "ROSTER.") != 752)
        throw std::runtime_error("make_sample_roster failed: " + options.sampleTool);
    // A user's roster has long been on the disk. A freshly made one still has
    // its blocks to allocate and write, and the first fsync after it (the
    // save's) would pay for that: flush it here, before anything is measured.
    const int fd = open((path_ / "ROSTER.").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || fsync(fd) != 0) throw std::runtime_error("the sample roster could not be flushed");
    close(fd);
}

RosterFolder::~RosterFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace corvane::bench
