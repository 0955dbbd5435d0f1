#include "windows/console_events.h"

namespace corvane {

namespace {

// The handler gets no argument of its own: the events it notes for.
std::atomic<ConsoleEvents*> listening{nullptr};

BOOL WINAPI onControl(DWORD event) {
    ConsoleEvents* events = listening.load();
    if (events == nullptr) return FALSE;
    switch (events->note(event)) {
        case ConsoleEvents::Noted::Ignored: return FALSE;
        case ConsoleEvents::Noted::Break: return TRUE;
        case ConsoleEvents::Noted::End: break;
    }
    Sleep(INFINITE);
    return TRUE;
}

}  // namespace

ConsoleEvents::ConsoleEvents() : wake_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

ConsoleEvents::~ConsoleEvents() {
    if (wake_ != nullptr) CloseHandle(wake_);
}

ConsoleEvents::Noted ConsoleEvents::note(DWORD event) {
    Noted noted = Noted::Ignored;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            break_.store(true);
            noted = Noted::Break;
            break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
            end_.store(consoleClosedStatus);
            noted = Noted::End;
            break;
        case CTRL_SHUTDOWN_EVENT:
            end_.store(shutdownStatus);
            noted = Noted::End;
            break;
        default:
            return Noted::Ignored;
    }
    SetEvent(wake_);
    return noted;
}

ControlHandler::ControlHandler(ConsoleEvents& events) {
    listening.store(&events);
    SetConsoleCtrlHandler(onControl, TRUE);
}

ControlHandler::~ControlHandler() {
    SetConsoleCtrlHandler(onControl, FALSE);
    listening.store(nullptr);
}

}  // namespace corvane
