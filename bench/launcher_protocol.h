#pragma once

#include <sys/resource.h>
#include <sys/types.h>

namespace corvane::bench {

// Between the benchmark and corvane_bench_launcher, over a SOCK_SEQPACKET
// socket pair. A request carries the child's terminal as SCM_RIGHTS and the
// text "directory\0program\0argument\0...\0\0variable=value\0...\0\0"; the
// launcher answers twice: once the child runs (exited 0) and once it has
// ended (exited 1, with its wait4 status and rusage).
struct LauncherReply {
    pid_t pid;     // > 0, or -errno when the fork failed
    int exited;
    int status;
    long floorKb;  // the launcher's resident size when it forked the child
    rusage usage;
};

inline constexpr int maxRequestBytes = 1 << 16;

}  // namespace corvane::bench
