#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::bench {

// Starts the programs under test through corvane_bench_launcher, a small
// static helper. Linux counts the memory a child had before its exec in the
// child's peak resident size (ru_maxrss), so children forked from the
// benchmark itself would report the benchmark's own size; children of the
// helper carry only the helper's few hundred kB.
struct Launch {
    std::string program;
    std::vector<std::string> arguments;  // after the program's own name
    std::vector<std::string> environment;
    std::string directory;
    int terminal = -1;  // the pty slave: the child's controlling terminal and stdin/out/err
};

struct Exit {
    int status = 0;  // as from wait4
    rusage usage{};
};

class Launcher {
public:
    // Starts the helper, which stands beside this program's binary.
    static void start();

    // The child's pid; the terminal descriptor may be closed afterwards.
    static pid_t launch(const Launch& request);
    // The child's exit once it has ended, waiting up to timeoutMs; nothing if it still runs.
    static std::optional<Exit> waitExit(int timeoutMs);
    // The helper's resident size when it forked its last child, in kB: the
    // floor under every ru_maxrss it reports.
    static long floorKb();
};

}  // namespace corvane::bench
