#include "windows/standard_streams.h"

#include <windows.h>

#include "app/arguments.h"
#include "windows/utf16.h"

namespace corvane {

int writeStandard(std::FILE* stream, const std::string& utf8, int status) {
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(handle, &mode)) return writeAnswer(stream, utf8, status);  // the C library's text mode adds the CRs
    std::fflush(stream);
    std::wstring text;
    for (const wchar_t c : widen(utf8)) {
        if (c == L'\n') text += L'\r';
        text += c;
    }
    DWORD written = 0;
    if (WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size()) {
        return status;
    }
    return 1;
}

}  // namespace corvane
