#pragma once

#include <optional>

#include "console/key_text.h"
#include "console/screen.h"

namespace corvane {

// What the console needs of the outside world. The program's hosts are the
// host rules (hosting/host_rules.h) over a platform's primitives: a
// terminal's (posix/terminal_platform.h), a Windows console's
// (windows/console_platform.h), a browser page's (web/); tests put a
// scripted host in their place (tests/support/scripted_host.h), which fakes
// the clock.
class Host {
public:
    virtual ~Host() = default;

    // Bring the real screen up to date with the model (before any wait).
    virtual void present(const Screen& screen) = 0;

    // The next key typed and not yet read, or nothing; never waits.
    virtual std::optional<KeyText> pollKey() = 0;

    // Blocks until a key is typed and returns it. With wakeOnBreak, a break
    // request (pending or arriving while blocked) returns nothing instead.
    virtual std::optional<KeyText> waitKey(bool wakeOnBreak) = 0;

    // Ctrl+C sets the request; it never enters the key queue.
    virtual bool breakRequested() const = 0;

    // Sounds the beep and returns at once.
    virtual void beep() = 0;

    // A monotonic clock in seconds, and a wait until it reads `until`.
    virtual double now() = 0;
    virtual void sleepUntil(double until) = 0;

    // The program ends: hand the terminal back with the model's last screen
    // still readable and the cursor shown where the model has it.
    virtual void close(const Screen& screen) = 0;
};

}  // namespace corvane
