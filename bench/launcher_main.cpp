// corvane_bench_launcher FD: starts the programs that corvane_bench
// measures and reports their end. It is linked statically and does nothing
// else, so the memory a child had before its exec, which Linux counts in the
// child's ru_maxrss, is as small as it can be.

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "launcher_protocol.h"
#include "support/pty/exec_child.h"

namespace {

using corvane::bench::LauncherReply;

int channel = -1;
char request[corvane::bench::maxRequestBytes];

long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    long size = 0;
    long resident = 0;
    if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void reply(const LauncherReply& r) {
    while (send(channel, &r, sizeof r, 0) < 0 && errno == EINTR) {
    }
}

// Splits "a\0b\0\0" at `p` into `out` (nullptr-terminated); returns the
// position after the closing empty string.
char* unpack(char* p, char* end, char** out, int capacity) {
    int n = 0;
    while (p < end && *p != '\0' && n < capacity - 1) {
        out[n++] = p;
        p += std::strlen(p) + 1;
    }
    out[n] = nullptr;
    return p + 1;
}

void serveOne(ssize_t length, int terminal) {
    char* const end = request + length;
    char* directory = request;
    char* argv[256];
    char* envp[256];
    char* p = request + std::strlen(request) + 1;
    p = unpack(p, end, argv, 256);
    unpack(p, end, envp, 256);

    LauncherReply r{};
    r.floorKb = residentKb();
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel);
        corvane::pty::execChild({argv, envp, directory, terminal, true});
    }
    if (terminal >= 0) close(terminal);
    r.pid = pid < 0 ? -errno : pid;
    reply(r);
    if (pid < 0) return;
    while (wait4(pid, &r.status, 0, &r.usage) < 0 && errno == EINTR) {
    }
    r.exited = 1;
    reply(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    channel = std::atoi(argv[1]);
    for (;;) {
        char control[CMSG_SPACE(sizeof(int))] = {};
        iovec io{request, sizeof request};
        msghdr msg{};
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = control;
        msg.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(channel, &msg, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;  // the benchmark has ended
        int terminal = -1;
        if (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr && c->cmsg_type == SCM_RIGHTS)
            std::memcpy(&terminal, CMSG_DATA(c), sizeof terminal);
        serveOne(n, terminal);
    }
}
