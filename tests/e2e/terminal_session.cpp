/*
 * Lets a test drive a program in a pseudo-terminal and wait on what it shows. The screen waits
 * share one routine, which has the terminal read output until a predicate holds, and turn its
 * outcome into a test assertion with a screen dump on failure. Exit waits instead poll the child
 * against a deadline, either reading its output or deliberately leaving it unread. The functions
 * at the end build predicates to pass to the screen waits.
 */
#include "e2e/terminal_session.h"

#include <unistd.h>

#include <cerrno>
#include <thread>

namespace corvane::e2e {

// The child is given both ends of the pty, so terminal_ must be constructed first; the members'
// declaration order in the class ensures that, not the order written here.
TerminalSession::TerminalSession(const SessionOptions& options)
    : terminal_(options.rows, options.cols), child_(options, terminal_.slave(), terminal_.master()) {}

::testing::AssertionResult TerminalSession::wait(std::string_view what, const ScreenPredicate& predicate,
                                                 Millis quiet, Millis timeout) {
    const auto result = terminal_.waitFor([&](const pty::EmulatedTerminal&) { return predicate(*this); }, quiet,
                                          timeout, [this] {
                                              // ended() is asked only after a fresh reap, so an
                                              // exit during the wait is noticed.
                                              child_.reap(false);
                                              return child_.ended();
                                          });
    // Reaped once more so that exited() in the time-out message is current.
    child_.reap(false);
    switch (result.outcome) {
    case pty::WaitResult::Settled:
        return ::testing::AssertionSuccess();
    case pty::WaitResult::Ended:
        return ::testing::AssertionFailure() << "the program ended while waiting for: " << what << "\n" << dump();
    case pty::WaitResult::KeptChanging:
        return ::testing::AssertionFailure() << "the screen kept changing while waiting for: " << what << "\n"
                                             << dump();
    case pty::WaitResult::TimedOut:
        break;
    }
    return ::testing::AssertionFailure() << "timed out after " << timeout.count() << " ms waiting for: " << what
                                         << (exited() ? " (the program has ended)" : "") << "\n"
                                         << dump();
}

::testing::AssertionResult TerminalSession::waitUntil(std::string_view what, const ScreenPredicate& predicate,
                                                      Millis timeout) {
    // With a quiet time of zero, the predicate alone decides.
    return wait(what, predicate, 0ms, timeout);
}

::testing::AssertionResult TerminalSession::waitSettled(std::string_view what, const ScreenPredicate& predicate,
                                                        Millis quiet, Millis timeout) {
    return wait(what, predicate, quiet, timeout);
}

::testing::AssertionResult TerminalSession::waitForExit(Millis timeout) {
    const auto deadline = pty::Clock::now() + timeout;
    for (child_.reap(false); !child_.ended(); child_.reap(false)) {
        if (pty::Clock::now() >= deadline) {
            return ::testing::AssertionFailure() << "the program did not end within " << timeout.count() << " ms\n"
                                                 << dump();
        }
        // Reading here also keeps the program from blocking on a full pty, which would stop it
        // from ever exiting.
        terminal_.pump(10ms);
    }
    // Whatever it wrote last is still in the pty.
    while (terminal_.pump(10ms) > 0) {
    }
    return ::testing::AssertionSuccess();
}

void TerminalSession::sendUnread(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(terminal_.master(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A fatal assertion leaves only this function; the caller's test runs on unless it checks
        // for the failure.
        ASSERT_GT(n, 0) << "the typed bytes did not fit the terminal's input";
        // write() may take only part: if 3 of 5 bytes go in, the loop offers the remaining 2.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

::testing::AssertionResult TerminalSession::waitForExitUnread(Millis timeout) {
    const auto deadline = pty::Clock::now() + timeout;
    for (child_.reap(false); !child_.ended(); child_.reap(false)) {
        if (pty::Clock::now() >= deadline) {
            return ::testing::AssertionFailure() << "the program did not end within " << timeout.count()
                                                 << " ms while its output was not read";
        }
        // Sleeps where waitForExit pumps, since pumping would drain the output that must stay
        // unread.
        std::this_thread::sleep_for(10ms);
    }
    return ::testing::AssertionSuccess();
}

bool TerminalSession::running() {
    // Takes in output already waiting, without delay, before the child's state is checked.
    terminal_.pump(0ms);
    child_.reap(false);
    return !child_.ended();
}

std::string TerminalSession::dump() const { return test::dumpOf(terminal_); }

::testing::AssertionResult screenIs(const TerminalSession& s, std::string_view expected, const test::Legend& legend) {
    return test::screenIs(s.image(), expected, legend);
}

ScreenPredicate showsAt(int row, int col, std::string utf8) {
    // Captured by value, so the predicate can outlive the arguments it was made from.
    return [=](const TerminalSession& s) { return s.showsAt(row, col, utf8); };
}

ScreenPredicate cursorAt(int row, int col) {
    return [=](const TerminalSession& s) { return s.cursor() == Position{row, col}; };
}

ScreenPredicate bellsAtLeast(int count) {
    // At least, not exactly: bells going from 0 to 2 between two checks would slip past a test for
    // 1.
    return [=](const TerminalSession& s) { return s.bells() >= count; };
}

ScreenPredicate allOf(std::vector<ScreenPredicate> predicates) {
    return [predicates = std::move(predicates)](const TerminalSession& s) {
        // Checked in order up to the first that fails; an empty list holds at once.
        for (const auto& p : predicates) {
            if (!p(s)) return false;
        }
        return true;
    };
}

}  // namespace corvane::e2e
