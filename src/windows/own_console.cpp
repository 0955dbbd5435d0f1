#include "windows/own_console.h"

#include <algorithm>
#include <string_view>

#include "console/screen.h"
#include "windows/console_keys.h"

namespace corvane {

namespace {

constexpr SHORT screenCols = Screen::cols;
constexpr SHORT screenRows = Screen::rows;
constexpr std::wstring_view closingLine = L"Press any key to close this window.";

bool isKeyPress(const INPUT_RECORD& record) {
    return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
           !isModifierKey(record.Event.KeyEvent.wVirtualKeyCode);
}

}  // namespace

bool consoleIsOwn() {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

void fitWindowToScreen(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) return;
    // The window always lies within the buffer: first the window small
    // enough for both sizes, then the buffer, then the window.
    const SHORT cols = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT rows = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    const SMALL_RECT within{0, 0, static_cast<SHORT>(std::min(cols, screenCols) - 1),
                            static_cast<SHORT>(std::min(rows, screenRows) - 1)};
    SetConsoleWindowInfo(output, TRUE, &within);
    SetConsoleScreenBufferSize(output, COORD{screenCols, screenRows});
    const SMALL_RECT whole{0, 0, screenCols - 1, screenRows - 1};
    SetConsoleWindowInfo(output, TRUE, &whole);
}

void awaitKeyBeforeClosing(HANDLE input, HANDLE output) {
    DWORD mode = 0;
    if (!GetConsoleMode(input, &mode)) return;
    DWORD written = 0;
    WriteConsoleW(output, closingLine.data(), static_cast<DWORD>(closingLine.size()), &written, nullptr);
    // Keys typed before the line (the release of the last key, say) do not count.
    FlushConsoleInputBuffer(input);
    for (;;) {
        if (WaitForSingleObject(input, INFINITE) != WAIT_OBJECT_0) return;
        INPUT_RECORD record{};
        DWORD read = 0;
        if (!ReadConsoleInputW(input, &record, 1, &read)) return;
        if (read == 1 && isKeyPress(record)) return;
    }
}

}  // namespace corvane
