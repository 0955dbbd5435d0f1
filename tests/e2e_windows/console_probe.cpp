// console_probe.exe: reads and drives another process's console for the
// end-to-end tests, one command a line on standard input, the answer on
// standard output. Wine's translation of colours to a terminal is wrong for
// many attribute pairs; the console's own cells are exact.
//
//   attach PID      attach to the console of process PID        -> ok | error N
//   dump            the console's state, then the window's cells -> see below
//   ctrl-c GROUP    Ctrl+C to the processes of the group          -> ok | error N
//   size COLS ROWS  the buffer and the window to that size        -> ok | error N
//
// dump answers "console BUFCOLS BUFROWS LEFT TOP COLS ROWS CURSORCOL
// CURSORROW CURSORSIZE VISIBLE INPUTMODE" (the cursor in buffer cells from
// 0), then ROWS lines of COLS cells, each cell four hex digits of its
// character and two of its attribute, then "end".
//
// A test-only helper: the program under test knows nothing of it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       0, nullptr);
}

void answer(BOOL ok) {
    if (ok) std::puts("ok");
    else std::printf("error %lu\n", GetLastError());
}

void dump() {
    const HANDLE out = openConsole(L"CONOUT$");
    const HANDLE in = openConsole(L"CONIN$");
    CONSOLE_SCREEN_BUFFER_INFO info{};
    CONSOLE_CURSOR_INFO cursor{};
    DWORD mode = 0;
    if (!GetConsoleScreenBufferInfo(out, &info) || !GetConsoleCursorInfo(out, &cursor) || !GetConsoleMode(in, &mode)) {
        std::printf("error %lu\n", GetLastError());
    } else {
        const int cols = info.srWindow.Right - info.srWindow.Left + 1;
        const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
        std::vector<CHAR_INFO> cells(static_cast<std::size_t>(cols * rows));
        SMALL_RECT region = info.srWindow;
        ReadConsoleOutputW(out, cells.data(), COORD{static_cast<SHORT>(cols), static_cast<SHORT>(rows)}, COORD{0, 0},
                           &region);
        std::printf("console %d %d %d %d %d %d %d %d %lu %d %lu\n", info.dwSize.X, info.dwSize.Y, info.srWindow.Left,
                    info.srWindow.Top, cols, rows, info.dwCursorPosition.X, info.dwCursorPosition.Y, cursor.dwSize,
                    cursor.bVisible ? 1 : 0, mode);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const CHAR_INFO& cell = cells[static_cast<std::size_t>(r * cols + c)];
                std::printf("%04x%02x", static_cast<unsigned>(cell.Char.UnicodeChar), cell.Attributes & 0xFF);
            }
            std::putchar('\n');
        }
        std::puts("end");
    }
    CloseHandle(out);
    CloseHandle(in);
}

BOOL WINAPI ignoreControl(DWORD) { return TRUE; }

// On a loaded machine wine has refused an attach with error 6 (the process
// has no console) to a holder that had had its console for some time; the
// attach is tried again for up to ten seconds before a refusal counts.
BOOL attach(DWORD process) {
    for (int tries = 1;; ++tries) {
        FreeConsole();
        if (AttachConsole(process)) return TRUE;
        if (tries == 100) return FALSE;
        Sleep(100);
    }
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);
    // The Ctrl+C this probe sends may come back to it.
    SetConsoleCtrlHandler(ignoreControl, TRUE);
    char line[128];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        unsigned long a = 0, b = 0;
        if (std::sscanf(line, "attach %lu", &a) == 1) {
            answer(attach(a));
            SetConsoleCtrlHandler(ignoreControl, TRUE);
        } else if (std::strncmp(line, "dump", 4) == 0) {
            dump();
        } else if (std::sscanf(line, "ctrl-c %lu", &a) == 1) {
            answer(GenerateConsoleCtrlEvent(CTRL_C_EVENT, a));
        } else if (std::sscanf(line, "size %lu %lu", &a, &b) == 2) {
            const HANDLE out = openConsole(L"CONOUT$");
            const SHORT cols = static_cast<SHORT>(a), rows = static_cast<SHORT>(b);
            // The window first small enough for both sizes, then the buffer.
            const SMALL_RECT tiny{0, 0, 9, 4};
            SetConsoleWindowInfo(out, TRUE, &tiny);
            const BOOL sized = SetConsoleScreenBufferSize(out, COORD{cols, rows});
            const SMALL_RECT whole{0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
            SetConsoleWindowInfo(out, TRUE, &whole);
            answer(sized);
            CloseHandle(out);
        } else {
            std::puts("error 0");
        }
        std::fflush(stdout);
    }
    return 0;
}
