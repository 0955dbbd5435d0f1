#include "windows/win32_file_system.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "windows/utf16.h"
#include "windows/win32_error.h"

namespace corvane {

namespace {

HANDLE handleOf(FileHandle file) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(file)); }

// The code of the call that just failed; a failure that left no code is
// still a failure.
std::uint32_t lastError() {
    const DWORD code = GetLastError();
    return code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE;
}

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED overlapped{};
    overlapped.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return overlapped;
}

// ReadFile and WriteFile count in 32 bits: a larger request goes in pieces.
constexpr std::size_t largestCall = std::size_t{1} << 30;

std::uint32_t chunk(std::size_t count) { return static_cast<std::uint32_t>(std::min(count, largestCall)); }

FileError errorOf(std::uint32_t code) { return code == ERROR_SUCCESS ? FileError{} : errorForWin32(code); }

}  // namespace

std::uint32_t Win32Calls::createFile(const std::wstring& path, void*& handle) {
    // Shared for reading and writing both: the game may hold its roster open.
    handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? lastError() : ERROR_SUCCESS;
}

std::uint32_t Win32Calls::readFile(void* handle, void* buffer, std::uint32_t count, std::int64_t offset,
                                   std::uint32_t& done) {
    OVERLAPPED overlapped = at(offset);
    DWORD n = 0;
    const BOOL ok = ReadFile(handle, buffer, count, &n, &overlapped);
    done = n;
    return ok ? ERROR_SUCCESS : lastError();
}

std::uint32_t Win32Calls::writeFile(void* handle, const void* buffer, std::uint32_t count, std::int64_t offset,
                                    std::uint32_t& done) {
    OVERLAPPED overlapped = at(offset);
    DWORD n = 0;
    const BOOL ok = WriteFile(handle, buffer, count, &n, &overlapped);
    done = n;
    return ok ? ERROR_SUCCESS : lastError();
}

std::uint32_t Win32Calls::flushFileBuffers(void* handle) { return FlushFileBuffers(handle) ? ERROR_SUCCESS : lastError(); }

std::uint32_t Win32Calls::closeHandle(void* handle) { return CloseHandle(handle) ? ERROR_SUCCESS : lastError(); }

std::uint32_t Win32Calls::fileInformation(void* handle, Win32FileInformation& information) {
    SetLastError(ERROR_SUCCESS);
    information.type = GetFileType(handle);
    if (information.type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS) return GetLastError();
    if (information.type != FILE_TYPE_DISK) return ERROR_SUCCESS;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return lastError();
    information.attributes = info.dwFileAttributes;
    information.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return ERROR_SUCCESS;
}

std::uint32_t Win32Calls::fileAttributes(const std::wstring& path, std::uint32_t& attributes) {
    attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? lastError() : ERROR_SUCCESS;
}

std::uint32_t Win32Calls::findFiles(const std::wstring& pattern, std::vector<std::wstring>& names) {
    names.clear();
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return lastError();
    do {
        names.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    const DWORD end = GetLastError();
    FindClose(search);
    return end == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : end;
}

FileError Win32FileSystem::open(const std::string& path, FileHandle& file) {
    const std::wstring wide = widen(path);
    void* handle = nullptr;
    const std::uint32_t code = calls_.createFile(wide, handle);
    if (code == ERROR_SUCCESS) {
        file = static_cast<FileHandle>(reinterpret_cast<std::intptr_t>(handle));
        return {};
    }
    FileError error = errorForWin32(code);
    // Windows refuses a folder, and a file with the read-only attribute, as
    // it refuses a file the user may not write: the name's attributes tell
    // which it was.
    std::uint32_t attributes = 0;
    if (code == ERROR_ACCESS_DENIED && calls_.fileAttributes(wide, attributes) == ERROR_SUCCESS) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) error.refusal = Refusal::Folder;
        else if (attributes & FILE_ATTRIBUTE_READONLY) error.refusal = Refusal::ReadOnlyAttribute;
    }
    return error;
}

FileError Win32FileSystem::readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset,
                                  std::size_t& done) {
    std::uint32_t n = 0;
    const std::uint32_t code = calls_.readFile(handleOf(file), buffer, chunk(count), offset, n);
    done = n;
    // A read at or past the end, given its offset in an OVERLAPPED, fails
    // with ERROR_HANDLE_EOF: it reads nothing, which is no error here.
    if (code == ERROR_HANDLE_EOF) {
        done = 0;
        return {};
    }
    return errorOf(code);
}

FileError Win32FileSystem::writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                                   std::size_t& done) {
    std::uint32_t n = 0;
    const std::uint32_t code = calls_.writeFile(handleOf(file), buffer, chunk(count), offset, n);
    done = n;
    return errorOf(code);
}

FileError Win32FileSystem::sync(FileHandle file) { return errorOf(calls_.flushFileBuffers(handleOf(file))); }

FileError Win32FileSystem::close(FileHandle file) { return errorOf(calls_.closeHandle(handleOf(file))); }

FileError Win32FileSystem::status(FileHandle file, FileStatus& status) {
    Win32FileInformation information;
    if (const std::uint32_t code = calls_.fileInformation(handleOf(file), information)) return errorForWin32(code);
    if (information.type != FILE_TYPE_DISK) {
        // A device (NUL, a serial port) or a pipe: no attributes, no length.
        status = {FileKind::Other, Refusal::None, 0};
        return {};
    }
    status.kind = (information.attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    // The read-only attribute means read-only. Windows itself refuses to
    // open such a file for writing, but wine running as root opens it.
    status.readOnly = (information.attributes & FILE_ATTRIBUTE_READONLY) ? Refusal::ReadOnlyAttribute : Refusal::None;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<FileOffset>::max());
    status.size = static_cast<FileOffset>(std::min(information.size, largest));
    return {};
}

FileError Win32FileSystem::listDirectory(const std::string& folder, std::vector<std::string>& names) {
    const std::wstring pattern = folder.empty() ? std::wstring(L"*") : (std::filesystem::path(widen(folder)) / L"*").wstring();
    std::vector<std::wstring> found;
    const std::uint32_t code = calls_.findFiles(pattern, found);
    names.clear();
    // Nothing matches: only a drive's empty root has not even "." and "..".
    if (code == ERROR_FILE_NOT_FOUND) return {};
    if (code != ERROR_SUCCESS) return errorForWin32(code);
    for (const std::wstring& name : found)
        if (name != L"." && name != L"..") names.push_back(narrow(name));
    return {};
}

std::string Win32FileSystem::currentFolder() const {
    // The length asked first includes the terminating NUL; the second call
    // returns it without. A folder changed in between is simply missed.
    std::wstring here(GetCurrentDirectoryW(0, nullptr), L'\0');
    const DWORD length = here.empty() ? 0 : GetCurrentDirectoryW(static_cast<DWORD>(here.size()), here.data());
    if (length == 0 || length >= here.size()) return {};
    here.resize(length);
    return narrow(here);
}

}  // namespace corvane
