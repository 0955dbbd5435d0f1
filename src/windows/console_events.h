#pragma once

// The console's control events (Ctrl+C, Ctrl+Break, the window closed, the
// user logging off, the system shutting down), which Windows hands to a
// handler on a thread of its own, as notes for the host's waits.

#include <windows.h>

#include <atomic>

namespace corvane {

// Ending the program because the console goes away, with the statuses of
// the hang-up and of SIGTERM on Linux.
inline constexpr int consoleClosedStatus = 129;  // the window closed, the user logging off
inline constexpr int shutdownStatus = 143;       // the system shutting down

class ConsoleEvents {
public:
    ConsoleEvents();
    ~ConsoleEvents();
    ConsoleEvents(const ConsoleEvents&) = delete;
    ConsoleEvents& operator=(const ConsoleEvents&) = delete;

    enum class Noted { Ignored, Break, End };
    // Ctrl+C and Ctrl+Break set the break request; the ending events ask
    // the program to end with their status. Either wakes the host's wait.
    Noted note(DWORD event);

    bool breakRequested() const { return break_.load(); }
    int endStatus() const { return end_.load(); }  // 0 while nothing asks the program to end
    // Set by every note; an auto-reset event, so a wait takes it once.
    HANDLE wakeEvent() const { return wake_; }

private:
    std::atomic<bool> break_{false};
    std::atomic<int> end_{0};
    HANDLE wake_;
};

// Routes the console's control events to `events` while it lives. After an
// ending event the handler does not return: Windows would end the process
// the moment it did, before the console is handed back; the program's own
// thread ends it instead, or Windows does when its time-out has passed.
class ControlHandler {
public:
    explicit ControlHandler(ConsoleEvents& events);
    ~ControlHandler();
    ControlHandler(const ControlHandler&) = delete;
    ControlHandler& operator=(const ControlHandler&) = delete;
};

}  // namespace corvane
