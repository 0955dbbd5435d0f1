#include "windows/standard_streams.h"

#include <windows.h>

#include "app/arguments.h"
#include "windows/utf16.h"

namespace corvane {

int writeStandard(std::FILE* stream, const std::string& utf8, int status) {
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Not a console: the C library's text mode adds the CRs.
    if (!GetConsoleMode(handle, &mode)) return writeAnswer(stream, utf8, status);
    std::fflush(stream);
    // A console with VT processing on (as shells switch it on) would act on
    // an ESC from a path or an argument: every control but the line end
    // shows as '?'.
    std::wstring text;
    for (const wchar_t c : widen(utf8)) {
        if (c == L'\n') {
            text += L"\r\n";
        } else {
            text += c < 0x20 || (c >= 0x7F && c < 0xA0) ? L'?' : c;
        }
    }
    DWORD written = 0;
    const auto size = static_cast<DWORD>(text.size());
    const bool whole = WriteConsoleW(handle, text.data(), size, &written, nullptr) && written == size;
    return whole ? status : 1;
}

}  // namespace corvane
