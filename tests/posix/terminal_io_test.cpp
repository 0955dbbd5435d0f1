// Reading and writing the terminal through the faults a terminal has: reads
// and writes interrupted by signals, a reader that takes nothing, a
// descriptor made non-blocking by someone else, one opened the wrong way.

#include "posix/terminal_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "posix/terminal_signals.h"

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

// The program's own handlers for the length of a test, noting into `notes`.
class ProgramHandlers {
public:
    ProgramHandlers() { handlers_.install(notes); }
    ~ProgramHandlers() { handlers_.restore(); }

    SignalNotes notes;

private:
    SignalHandlers handlers_;
};

// Lets a call that blocks for good come back after `limit`, by draining the
// pipe from then on, so that a fault shows as a failed check and not as a
// hung test.
class Watchdog {
public:
    Watchdog(const Pipe& p, std::chrono::milliseconds limit)
        : thread_([&p, limit, this] {
              const auto until = Clock::now() + limit;
              while (!done_ && Clock::now() < until) std::this_thread::sleep_for(5ms);
              while (!done_) {
                  p.drain();
                  std::this_thread::sleep_for(5ms);
              }
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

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

// An ending signal while the write waits for a reader that takes nothing
// ends the write at once, also one that had written a part; one that came
// just before the write began ends it within about a second. Whether the
// descriptor blocks or not.
TEST(WriteAll, GivesUpOnAnEndingSignalWhileTheReaderTakesNothing) {
    const std::string frame(100000, 'f');
    for (const bool blocking : {true, false}) {
        for (const bool signalFirst : {false, true}) {
            SCOPED_TRACE(std::string(blocking ? "blocking" : "non-blocking") +
                         (signalFirst ? ", the signal before the write" : ", the signal during it"));
            Pipe p;
            p.fill(4096);
            Pipe::setBlocking(p.write, blocking);
            const ProgramHandlers handlers;
            const pthread_t writer = pthread_self();
            if (signalFirst) raise(SIGTERM);
            std::thread sender([&] {
                std::this_thread::sleep_for(50ms);
                if (!signalFirst) pthread_kill(writer, SIGTERM);
            });
            const Watchdog watchdog(p, 4s);
            const auto start = Clock::now();
            const WriteResult result = writeAll(p.write, frame, handlers.notes);
            const auto took = Clock::now() - start;
            sender.join();
            EXPECT_EQ(result, WriteResult::GaveUp);
            EXPECT_LT(took, signalFirst ? 2500ms : 900ms);
        }
    }
}

TEST(WriteAll, ATerminalThatRefusesEveryByteIsGoneAfterTheLimit) {
    Pipe p;
    p.fill();  // and left non-blocking: every write is EAGAIN
    const Watchdog watchdog(p, 3s);
    const auto start = Clock::now();
    EXPECT_EQ(writeAll(p.write, "frame", SignalNotes{}, 0.2), WriteResult::Gone);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 2s);
}

TEST(WriteAll, AReaderThatComesBackTakesTheRest) {
    Pipe p;
    p.fill();
    const std::string frame(100000, 'f');
    std::size_t framed = 0;
    std::thread reader([&] {
        std::this_thread::sleep_for(50ms);
        Pipe::setBlocking(p.read, true);
        char buffer[4096];
        for (ssize_t n; framed < frame.size() && (n = ::read(p.read, buffer, sizeof buffer)) > 0;)
            framed += static_cast<std::size_t>(std::count(buffer, buffer + n, 'f'));
    });
    EXPECT_EQ(writeAll(p.write, frame, SignalNotes{}), WriteResult::Written);
    reader.join();
    EXPECT_EQ(framed, frame.size());
}

// corvane 1</dev/tty and the like: not a hang-up but a terminal it cannot use.
TEST(TerminalIo, ADescriptorOpenedTheWrongWayIsUnusable) {
    Pipe p;
    EXPECT_EQ(writeAll(p.read, "frame", SignalNotes{}), WriteResult::Unusable);
    ASSERT_EQ(::write(p.write, "k", 1), 1);
    std::string into;
    EXPECT_EQ(readSome(p.write, into, 16), ReadResult::Unusable);
    EXPECT_EQ(into, "");
}

}  // namespace
}  // namespace corvane
