/*
 * Forks the helper once and then talks to it over one socket pair. For each program the helper
 * answers twice, and the answers are told apart by their order alone: launch takes the first,
 * waitExit the second. So start comes before everything else, and a launch has to be followed by a
 * waitExit that returned an exit before the next launch.
 */
#include "launcher.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "launcher_protocol.h"

namespace corvane::bench {

namespace {

int channel = -1;  // the benchmark's end of the socket pair
long lastFloorKb = 0;

std::vector<char> encode(const Launch& r) {
    std::vector<char> out;
    // Copies the closing '\0' too. An empty string would be a lone '\0', which the helper reads as
    // the end of the list, so arguments and variables must not be empty.
    auto add = [&](const std::string& s) { out.insert(out.end(), s.c_str(), s.c_str() + s.size() + 1); };
    add(r.directory);
    add(r.program);
    for (const auto& a : r.arguments) add(a);
    out.push_back('\0');
    for (const auto& e : r.environment) add(e);
    out.push_back('\0');
    return out;
}

bool receive(int timeoutMs, LauncherReply& reply) {
    pollfd fd{channel, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    // A SOCK_SEQPACKET socket keeps message boundaries, so one recv gives one whole reply; it
    // gives 0 once the helper has closed its end.
    if (recv(channel, &reply, sizeof reply, 0) != static_cast<ssize_t>(sizeof reply))
        throw std::runtime_error("corvane_bench_launcher has gone");
    return true;
}

}  // namespace

void Launcher::start() {
    // The launcher stands beside this program.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string launcher = (self.parent_path() / "corvane_bench_launcher").string();
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, pair) != 0) throw std::runtime_error("socketpair");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // If the helper kept this end open, it would not see the socket close when the benchmark
        // ends, and would wait on.
        close(pair[0]);
        const std::string fd = std::to_string(pair[1]);
        execl(launcher.c_str(), launcher.c_str(), fd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pair[1]);
    channel = pair[0];
}

pid_t Launcher::launch(const Launch& request) {
    std::vector<char> payload = encode(request);
    if (payload.size() > static_cast<std::size_t>(maxRequestBytes)) throw std::runtime_error("launch request too long");
    iovec io{payload.data(), payload.size()};
    char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &request.terminal, sizeof(int));
    if (sendmsg(channel, &msg, MSG_NOSIGNAL) < 0) throw std::runtime_error("cannot reach corvane_bench_launcher");
    LauncherReply reply{};
    // A negative pid is the errno of a failed fork. A failed exec does not show here, because the
    // helper answers right after forking.
    if (!receive(10000, reply) || reply.pid <= 0) throw std::runtime_error("could not start " + request.program);
    lastFloorKb = reply.floorKb;
    return reply.pid;
}

std::optional<Exit> Launcher::waitExit(int timeoutMs) {
    LauncherReply reply{};
    if (!receive(timeoutMs, reply)) return std::nullopt;
    return Exit{reply.status, reply.usage};
}

long Launcher::floorKb() { return lastFloorKb; }

}  // namespace corvane::bench
