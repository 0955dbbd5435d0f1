// Reading and writing the terminal through the faults a terminal has: reads
// interrupted by signals.

#include "terminal/terminal_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "terminal/terminal_signals.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) read = fds[0], write = fds[1];
    }
    ~Pipe() {
        ::close(read);
        ::close(write);
    }
    // Full but for `room` bytes: a reader that has stopped reading.
    void fill(std::size_t room = 0) const {
        setBlocking(write, false);
        const std::string chunk(4096, 'x');
        while (::write(write, chunk.data(), chunk.size()) > 0 || ::write(write, "x", 1) > 0) {
        }
        char buffer[4096];
        while (room > 0) room -= static_cast<std::size_t>(::read(read, buffer, std::min(room, sizeof buffer)));
    }
    void drain() const {
        setBlocking(read, false);
        char buffer[4096];
        while (::read(read, buffer, sizeof buffer) > 0) {
        }
    }
    static void setBlocking(int fd, bool blocking) {
        const int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
    }
};

std::atomic<int> usr1Count{0};
void countUsr1(int) { ++usr1Count; }

TEST(ReadSome, AReadInterruptedBeforeItsBytesCameKeepsThemAndWhatWasThere) {
    Pipe p;
    struct sigaction count {};
    count.sa_handler = countUsr1;
    sigemptyset(&count.sa_mask);
    struct sigaction before {};
    sigaction(SIGUSR1, &count, &before);  // no SA_RESTART: the read fails with EINTR
    usr1Count = 0;
    const pthread_t reader = pthread_self();
    std::thread typist([&] {
        for (int i = 0; i < 3; ++i) {
            std::this_thread::sleep_for(20ms);
            pthread_kill(reader, SIGUSR1);
        }
        std::this_thread::sleep_for(20ms);
        ASSERT_EQ(::write(p.write, "xyz", 3), 3);
    });
    std::string into = "ab";
    const ReadResult result = readSome(p.read, into, 16);
    typist.join();
    sigaction(SIGUSR1, &before, nullptr);
    EXPECT_EQ(result, ReadResult::Got);
    EXPECT_EQ(into, "abxyz");
    EXPECT_GE(usr1Count, 1) << "the read was never interrupted";
}

}  // namespace
}  // namespace corvane
