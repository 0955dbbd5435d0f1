// console_holder.exe [--alone] STATUS PROGRAM [ARGUMENT...]: runs PROGRAM in
// this console and keeps the console after PROGRAM has ended, so that the
// end-to-end tests can read the screen it left (a console ends with the last
// process attached to it). STATUS is a file of lines "NAME VALUE": the
// holder's and the program's process ids, the console's input mode and
// cursor before the program started, and once it has ended its exit status.
// With --alone the holder leaves the console before the program runs, which
// then has it to itself, as a program started from Explorer does.
//
// A test-only helper: the program under test knows nothing of it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// The whole file anew, by a rename, so that a reader never sees half of it.
void writeStatus(const std::wstring& path, const std::string& text) {
    const std::wstring temporary = path + L".tmp";
    FILE* f = _wfopen(temporary.c_str(), L"wb");
    if (f == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

BOOL WINAPI ignoreControl(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    int at = 1;
    const bool alone = argc > at && std::wstring(argv[at]) == L"--alone";
    if (alone) ++at;
    if (argc - at < 2) {
        std::fputs("usage: console_holder [--alone] STATUS PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::wstring status = argv[at++];
    std::wstring command;
    for (; at < argc; ++at) command += (command.empty() ? L"" : L" ") + quoted(argv[at]);

    // Ctrl+C sent to the program's group reaches the holder too. A handler,
    // not SetConsoleCtrlHandler(NULL, TRUE), whose ignoring the program
    // would inherit.
    SetConsoleCtrlHandler(ignoreControl, TRUE);
    DWORD mode = 0;
    GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode);
    CONSOLE_CURSOR_INFO cursor{};
    GetConsoleCursorInfo(GetStdHandle(STD_OUTPUT_HANDLE), &cursor);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                        &process)) {
        return 3;
    }
    if (alone) FreeConsole();
    char text[256];
    std::snprintf(text, sizeof text, "holder %lu\nprogram %lu\nmode %lu\ncursor %lu %d\n", GetCurrentProcessId(),
                  process.dwProcessId, mode, cursor.dwSize, cursor.bVisible ? 1 : 0);
    const std::string started = text;
    writeStatus(status, started);
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    std::snprintf(text, sizeof text, "status %lu\n", code);
    writeStatus(status, started + text);
    // The console stays until the test ends this process.
    Sleep(INFINITE);
    return 0;
}
