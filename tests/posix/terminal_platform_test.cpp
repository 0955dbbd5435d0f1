// The terminal platform on a pseudo-terminal, alone and under the host rules
// as main makes them: the take-over and the hand-back, keys, the window's
// size, and each way the input can fail, decided by the platform's rules.
// The description is a built-in entry's, so nothing depends on $TERM or on
// the machine's terminfo database.

#include "posix/terminal_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <ctime>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "console/failure.h"
#include "console/key_text.h"
#include "console/screen.h"
#include "hosting/host_rules.h"
#include "support/pty/emulated_terminal.h"
#include "support/pty/terminal_image.h"
#include "support/screen_image.h"
#include "terminal/built_in_entries.h"
#include "terminal/hand_over.h"
#include "terminal/terminal_description.h"

namespace corvane {
namespace {

using namespace std::chrono_literals;

TerminalDescription xterm256color() { return describe(*builtInEntry("xterm-256color"), "xterm-256color"); }

// A question asked: the cursor shows after it.
Screen frame() {
    struct Text {
        Position at;
        std::string_view text;
        Colour colour;
    };
    Screen s;
    s.clear();
    for (const Text& t : {Text{{1, 20}, "Corvane Editor", {12, 0}}, Text{{21, 25}, "[S]ave", {14, 0}},
                          Text{{22, 1}, "Enter score: ", {15, 0}}}) {
        s.setColour(t.colour);
        s.moveCursor(t.at);
        for (const char b : t.text) s.put(static_cast<std::uint8_t>(b));
    }
    s.setCursorVisible(true);
    return s;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Ends a call that blocks for good by SIGTERM, which the platform's handler
// turns into ProgramEnd{143}, so that a fault shows as a failed check and
// not as a hung test.
class Watchdog {
public:
    explicit Watchdog(std::chrono::milliseconds limit)
        : thread_([this, limit, waiter = pthread_self()] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return finished_; })) pthread_kill(waiter, SIGTERM);
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// The platform and the rules over it, as main makes them.
struct Hosted {
    Hosted(TerminalEnds ends, SignalNotes& notes) : platform(ends, xterm256color(), notes) {}
    TerminalPlatform platform;
    HostRules rules{platform};
};

class TerminalPlatformTest : public ::testing::Test {
protected:
    ~TerminalPlatformTest() override {
        if (ends.input >= 0) ::close(ends.input);
        ::close(ends.output);
    }

    // Reads what the platform wrote into the emulated screen.
    void pump() { terminal.settle(20ms, 2s); }

    // Puts `replacement` in the input's place (a descriptor number the
    // platform holds), as another program could leave it.
    void replaceInput(int replacement) {
        ASSERT_GE(replacement, 0);
        ASSERT_EQ(dup2(replacement, ends.input), ends.input);
        ::close(replacement);
    }

    pty::EmulatedTerminal terminal{25, 80};
    // The platform's own descriptors on the terminal's side of the pty, so
    // that the test can close either side alone.
    TerminalEnds ends{dup(terminal.slave()), dup(terminal.slave())};
    SignalNotes notes;
};

TEST_F(TerminalPlatformTest, TakesTheTerminalOverWithTheFirstPictureAndHandsItBackAsItWas) {
    const termios before = terminal.currentModes();
    {
        Hosted hosted(ends, notes);
        const termios raw = terminal.currentModes();
        EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u) << "keys at once, unechoed";
        pump();
        EXPECT_EQ(terminal.takeOutput(), "") << "nothing before the first picture";

        hosted.rules.present(frame());
        pump();
        const std::string first = terminal.takeOutput();
        const std::string takeOver = takeOverSequence(xterm256color());
        EXPECT_EQ(first.substr(0, takeOver.size()), takeOver) << "the take-over goes out with the first picture";
        EXPECT_TRUE(terminal.altScreen());
        EXPECT_TRUE(terminal.showsAt(1, 20, "Corvane Editor"));
        EXPECT_TRUE(terminal.showsAt(21, 25, "[S]ave"));

        hosted.rules.present(frame());
        pump();
        EXPECT_EQ(terminal.takeOutput(), "") << "an unchanged picture is not drawn again";
        hosted.rules.close(frame());
    }
    pump();
    const termios after = terminal.currentModes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(std::string(after.c_cc, after.c_cc + NCCS), std::string(before.c_cc, before.c_cc + NCCS));
    EXPECT_FALSE(terminal.altScreen());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.showsAt(1, 20, "Corvane Editor")) << "the last picture stays\n" << test::dumpOf(terminal);
    EXPECT_EQ(terminal.cursor(), (pty::Position{23, 1})) << "the prompt starts a row of its own";
}

TEST_F(TerminalPlatformTest, KeysArriveDecodedAndCtrlLDrawsTheWholeWindowAgain) {
    Hosted hosted(ends, notes);
    HostRules& host = hosted.rules;
    host.present(frame());
    pump();
    terminal.send("s\x1b[A\x1bOP");
    std::string got;
    while (const auto key = host.pollKey()) got += keyName(*key) + " ";
    EXPECT_EQ(got, "s <up> <f1> ");

    const test::ScreenImage shown = test::imageOf(terminal);
    terminal.wipeScreen();
    terminal.send("\f");
    EXPECT_EQ(host.pollKey(), std::nullopt) << "Ctrl+L never reaches the program";
    pump();
    EXPECT_TRUE(test::sameScreen(test::imageOf(terminal), shown, test::programColours));
    host.close(frame());
}

// Every SIGWINCH is a change, noted by its handler and taken when the rules
// ask; the size is the kernel's at that moment.
TEST_F(TerminalPlatformTest, AResizeNoteIsAWindowChangeWithTheNewSize) {
    TerminalPlatform platform(ends, xterm256color(), notes);
    platform.draw(frame(), true);
    EXPECT_FALSE(platform.windowChanged());
    EXPECT_EQ(platform.windowSize(), (WindowSize{25, 80}));
    terminal.resize(30, 100);
    EXPECT_FALSE(platform.windowChanged()) << "no note yet";
    raise(SIGWINCH);
    EXPECT_EQ(notes.resize, 1);
    EXPECT_TRUE(platform.windowChanged());
    EXPECT_EQ(platform.windowSize(), (WindowSize{30, 100}));
    EXPECT_FALSE(platform.windowChanged()) << "taken once";
    platform.handBack(frame(), true);
}

// From the take-over until the first screen is out the signals are held
// back; then the handlers take what came meanwhile: nothing is lost, and the
// changed modes never meet a signal's default action.
TEST_F(TerminalPlatformTest, SignalsBeforeTheFirstScreenAreTakenOnceItIsOut) {
    TerminalPlatform platform(ends, xterm256color(), notes);
    terminal.resize(30, 100);
    raise(SIGWINCH);
    raise(SIGTERM);
    EXPECT_EQ(notes.resize, 0) << "held back";
    EXPECT_EQ(notes.ending, 0) << "held back, not the default action";
    platform.draw(frame(), true);
    EXPECT_EQ(notes.resize, 1);
    EXPECT_EQ(notes.ending, SIGTERM);
    pump();
    EXPECT_EQ(terminal.text(1, 20, 14), "Corvane Editor") << "the first screen went out";
    EXPECT_TRUE(platform.windowChanged());
    EXPECT_EQ(platform.windowSize(), (WindowSize{30, 100}));
    platform.handBack(frame(), true);
}

// How the input fails, and what the program makes of it. The rules, in
// the platform:
// - the terminal gone (a pipe's writer closed, the pty's master closed: poll
//   says POLLHUP; a read of end of file or EIO) is a hang-up, status 129;
// - a descriptor not open (POLLNVAL) or not readable (EBADF from a read) is
//   an unusable terminal, whichever call finds it: a read, a wait or the
//   pause. Nothing hung up there; the descriptor was never one the program
//   could read, and the line on standard error says so.
enum class Fault {
    PipeWriterClosed,  // the input replaced by a pipe whose writer has gone
    EndOfFileRead,     // the line discipline set back to lines by someone else, then Ctrl+D
    MasterClosed,
    WriteOnlyInput,    // the input replaced by the terminal opened for writing, a key typed
    InputClosed,
};
enum class Call { Wait, Poll, Pause };

struct InputFault {
    const char* name;
    Fault fault;
    Call call;
    bool hangUp;  // else TerminalUnusable{InputNotReadable}
};

void PrintTo(const InputFault& f, std::ostream* out) { *out << f.name; }

class InputFaults : public TerminalPlatformTest, public ::testing::WithParamInterface<InputFault> {
protected:
    void make(Fault fault) {
        switch (fault) {
            case Fault::PipeWriterClosed: {
                int fds[2];
                ASSERT_EQ(pipe(fds), 0);
                ::close(fds[1]);
                replaceInput(fds[0]);
                return;
            }
            case Fault::EndOfFileRead: {
                termios modes = terminal.currentModes();
                modes.c_lflag |= ICANON;
                ASSERT_EQ(tcsetattr(terminal.slave(), TCSANOW, &modes), 0);
                terminal.send(std::string(1, static_cast<char>(modes.c_cc[VEOF])));
                return;
            }
            case Fault::MasterClosed:
                terminal.hangUp();  // the platform's own descriptors stay open
                return;
            case Fault::WriteOnlyInput:
                replaceInput(::open(ttyname(terminal.slave()), O_WRONLY | O_NOCTTY));
                terminal.send("s");
                return;
            case Fault::InputClosed:
                ::close(ends.input);
                ends.input = -1;
                return;
        }
    }

    static void call(Call call, HostRules& host) {
        switch (call) {
            case Call::Wait: host.waitKey(false); return;
            case Call::Poll: host.pollKey(); return;
            case Call::Pause: host.sleepUntil(host.now() + 2); return;
        }
    }
};

TEST_P(InputFaults, EndTheProgramAsTheirRuleSays) {
    const InputFault& f = GetParam();
    Hosted hosted(ends, notes);
    hosted.rules.present(frame());
    pump();
    ASSERT_NO_FATAL_FAILURE(make(f.fault));
    const auto started = std::chrono::steady_clock::now();
    const Watchdog watchdog(3s);
    try {
        call(f.call, hosted.rules);
        ADD_FAILURE() << "the call returned";
    } catch (const ProgramEnd& end) {
        EXPECT_TRUE(f.hangUp) << "ended with status " << end.exitStatus;
        EXPECT_EQ(end.exitStatus, 129);
    } catch (const TerminalUnusable& unusable) {
        EXPECT_FALSE(f.hangUp) << "ended as an unusable terminal";
        EXPECT_EQ(unusable.problem, TerminalProblem::InputNotReadable);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "found at once, not after the pause";
}

INSTANTIATE_TEST_SUITE_P(
    Posix, InputFaults,
    ::testing::Values(InputFault{"PipeWriterClosedInAWait", Fault::PipeWriterClosed, Call::Wait, true},
                      InputFault{"PipeWriterClosedInThePause", Fault::PipeWriterClosed, Call::Pause, true},
                      InputFault{"EndOfFileReadInAWait", Fault::EndOfFileRead, Call::Wait, true},
                      InputFault{"MasterClosedInAWait", Fault::MasterClosed, Call::Wait, true},
                      InputFault{"MasterClosedInThePause", Fault::MasterClosed, Call::Pause, true},
                      InputFault{"WriteOnlyInputInARead", Fault::WriteOnlyInput, Call::Poll, false},
                      InputFault{"ClosedInputInAWait", Fault::InputClosed, Call::Wait, false},
                      InputFault{"ClosedInputInAPoll", Fault::InputClosed, Call::Poll, false},
                      InputFault{"ClosedInputInThePause", Fault::InputClosed, Call::Pause, false}),
    [](const auto& info) { return std::string(info.param.name); });

std::atomic<int> interruptions{0};
void countInterruption(int) { ++interruptions; }

// A wait that nothing ends blocks, costing no processor time, and takes the
// key when it comes: on a non-blocking input (EAGAIN: someone else set
// O_NONBLOCK on the shared description), and through signals that interrupt
// it (EINTR from ppoll; Ctrl+C, which a plain wait does not wake for).
struct BlockedWait {
    const char* name;
    bool nonBlocking;
    std::vector<int> signals;  // sent to the waiting thread meanwhile
};

void PrintTo(const BlockedWait& w, std::ostream* out) { *out << w.name; }

class BlockedWaits : public TerminalPlatformTest, public ::testing::WithParamInterface<BlockedWait> {};

TEST_P(BlockedWaits, BlockWithoutSpinningAndTakeTheKeyWhenItComes) {
    const BlockedWait& w = GetParam();
    Hosted hosted(ends, notes);
    hosted.rules.present(frame());
    pump();
    if (w.nonBlocking) {
        ASSERT_EQ(fcntl(ends.input, F_SETFL, fcntl(ends.input, F_GETFL) | O_NONBLOCK), 0);
    }
    // SIGURG is caught by no one else: its handler only makes ppoll fail.
    struct sigaction count {};
    count.sa_handler = countInterruption;
    sigemptyset(&count.sa_mask);
    struct sigaction before {};
    sigaction(SIGURG, &count, &before);
    interruptions = 0;

    const pthread_t waiter = pthread_self();
    const int master = terminal.master();
    std::thread typist([&] {
        for (const int s : w.signals) {
            std::this_thread::sleep_for(50ms);
            pthread_kill(waiter, s);
        }
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(::write(master, "x", 1), 1);
    });
    const auto started = std::chrono::steady_clock::now();
    const double cpuBefore = threadCpuSeconds();
    std::optional<KeyText> key;
    try {
        const Watchdog watchdog(3s);
        key = hosted.rules.waitKey(false);
    } catch (const ProgramEnd&) {
        ADD_FAILURE() << "the wait never took the key";
    }
    const double cpu = threadCpuSeconds() - cpuBefore;
    const auto took = std::chrono::steady_clock::now() - started;
    typist.join();
    sigaction(SIGURG, &before, nullptr);

    EXPECT_EQ(key, KeyText("x"));
    EXPECT_GE(took, 190ms) << "the wait returned before the key came";
    EXPECT_LT(cpu, 0.05) << "the wait spun";
    EXPECT_EQ(interruptions.load(), std::count(w.signals.begin(), w.signals.end(), SIGURG));
    EXPECT_EQ(notes.breakRequest != 0, std::count(w.signals.begin(), w.signals.end(), SIGINT) != 0)
        << "Ctrl+C noted, the wait going on";
    hosted.rules.close(frame());
}

INSTANTIATE_TEST_SUITE_P(Posix, BlockedWaits,
                         ::testing::Values(BlockedWait{"NonBlockingInput", true, {}},
                                           BlockedWait{"InterruptedBySignals", false, {SIGURG, SIGURG, SIGINT}},
                                           BlockedWait{"NonBlockingAndInterrupted", true, {SIGURG, SIGINT}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
