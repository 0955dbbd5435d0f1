/*
 * Converts the UTF-16 command line to UTF-8 for the tool, then widens the path again when the tool
 * calls back to create the file. Failures travel as system error codes until reasonFor turns them
 * into UTF-8 text.
 */
#include "sample_roster_host.h"

#include <windows.h>

#include <filesystem>

#include "windows/utf16.h"

namespace corvane::sample {

namespace {

// The system's text for an error code, without its line end.
std::string reasonFor(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = n > 0 ? std::wstring(text, n) : L"Windows error " + std::to_wstring(code);
    // The system allocated this buffer; if no message was found, text is still null, which
    // LocalFree accepts.
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return narrow(reason);
}

}  // namespace

const std::string_view rosterFileName = "ROSTER";

WriteResult writeNewFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool replace) {
    const HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, replace ? CREATE_ALWAYS : CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Read at once, since later system calls may overwrite the last error.
        const DWORD code = GetLastError();
        return {WriteResult::Failed::Create, code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS, reasonFor(code)};
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Settled before CloseHandle can change the last error. A write that succeeds but comes up
    // short, say 700 of 752 bytes, sets no error, so it counts as a full disk.
    const DWORD code = ok && written == bytes.size() ? ERROR_SUCCESS : ok ? ERROR_DISK_FULL : GetLastError();
    if (!CloseHandle(file) && code == ERROR_SUCCESS) return {WriteResult::Failed::Write, false, reasonFor(GetLastError())};
    if (code != ERROR_SUCCESS) return {WriteResult::Failed::Write, false, reasonFor(code)};
    return {};
}

}  // namespace corvane::sample

// wmain: the command line in UTF-16, so that a folder of any language's
// name arrives whole; the tool is called by its own name, without the path.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(corvane::narrow(argv[i]));
    // The stem drops both folder and extension: C:\bin\tool.exe becomes tool.
    if (argc > 0) arguments[0] = corvane::narrow(std::filesystem::path(argv[0]).stem().wstring());
    std::vector<char*> pointers;
    // Pointers are taken only once arguments is complete, because growing the vector or replacing
    // a string could leave them dangling. The closing null keeps argv[argc] null, as for main.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return corvane::sample::runSampleRosterTool(argc, pointers.data());
}
