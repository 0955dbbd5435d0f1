// The console's control events as notes for the host's waits.

#include "windows/console_events.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A case gives the console event, how note() must class it, and what the host may read afterwards:
// a break request, or an exit status where 0 means the program goes on.
TEST(ConsoleEvents, EachEventSetsItsNoteAndWakesTheWait) {
    const struct {
        const char* name;
        DWORD event;
        ConsoleEvents::Noted noted;
        bool breakRequest;
        int endStatus;
    } cases[] = {
        {"Ctrl+C", CTRL_C_EVENT, ConsoleEvents::Noted::Break, true, 0},
        {"Ctrl+Break", CTRL_BREAK_EVENT, ConsoleEvents::Noted::Break, true, 0},
        {"the window closed", CTRL_CLOSE_EVENT, ConsoleEvents::Noted::End, false, 129},
        {"logging off", CTRL_LOGOFF_EVENT, ConsoleEvents::Noted::End, false, 129},
        {"shutting down", CTRL_SHUTDOWN_EVENT, ConsoleEvents::Noted::End, false, 143},
        {"an event Windows may add", 7, ConsoleEvents::Noted::Ignored, false, 0},
    };
    for (const auto& c : cases) {
        // New for each case, since a break or end noted by one case would show in the next.
        ConsoleEvents events;
        // A timeout of 0 only polls: nothing may be signalled before the event.
        EXPECT_EQ(WaitForSingleObject(events.wakeEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << c.name;
        EXPECT_EQ(events.note(c.event), c.noted) << c.name;
        EXPECT_EQ(events.breakRequested(), c.breakRequest) << c.name;
        EXPECT_EQ(events.endStatus(), c.endStatus) << c.name;
        // Kept in a variable because this wait uses up the wake-up.
        const DWORD woke = WaitForSingleObject(events.wakeEvent(), 0);
        // Both sides are booleans, so an ignored event must also leave the wait asleep.
        EXPECT_EQ(woke == WAIT_OBJECT_0, c.noted != ConsoleEvents::Noted::Ignored) << c.name;
        // A wait takes the wake-up once: a later wait blocks again.
        EXPECT_EQ(WaitForSingleObject(events.wakeEvent(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << c.name;
    }
}

}  // namespace
}  // namespace corvane
