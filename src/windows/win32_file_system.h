#pragma once

// The file system seam on Windows. Paths are UTF-8 inside the program and
// UTF-16 at the Win32 calls. This header keeps windows.h to itself: a
// HANDLE travels as void*, an error code as a 32-bit number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "roster/file_system.h"

namespace corvane {

// What GetFileType and GetFileInformationByHandle tell of an open file.
struct Win32FileInformation {
    std::uint32_t type = 0;        // FILE_TYPE_DISK, FILE_TYPE_CHAR, FILE_TYPE_PIPE
    std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_*, for a disk file only
    std::uint64_t size = 0;        // for a disk file only
};

// The Win32 calls under Win32FileSystem, each returning ERROR_SUCCESS (0) or
// the code that GetLastError gave, so that a test can put any code in a
// call's place and see its failure number come out of the seam.
class Win32Calls {
public:
    virtual ~Win32Calls() = default;

    // CreateFileW for reading and writing, OPEN_EXISTING.
    virtual std::uint32_t createFile(const std::wstring& path, void*& handle);
    // ReadFile and WriteFile at an offset given in an OVERLAPPED.
    virtual std::uint32_t readFile(void* handle, void* buffer, std::uint32_t count, std::int64_t offset,
                                   std::uint32_t& done);
    virtual std::uint32_t writeFile(void* handle, const void* buffer, std::uint32_t count, std::int64_t offset,
                                    std::uint32_t& done);
    virtual std::uint32_t flushFileBuffers(void* handle);
    virtual std::uint32_t closeHandle(void* handle);
    virtual std::uint32_t fileInformation(void* handle, Win32FileInformation& information);
    // GetFileAttributesW.
    virtual std::uint32_t fileAttributes(const std::wstring& path, std::uint32_t& attributes);
    // FindFirstFileW and FindNextFileW: every name that `pattern` matches.
    virtual std::uint32_t findFiles(const std::wstring& pattern, std::vector<std::wstring>& names);
};

class Win32FileSystem final : public FileSystem {
public:
    Win32FileSystem() : calls_(own_) {}
    explicit Win32FileSystem(Win32Calls& calls) : calls_(calls) {}
    Win32FileSystem(const Win32FileSystem&) = delete;
    Win32FileSystem& operator=(const Win32FileSystem&) = delete;

    FileError open(const std::string& path, FileHandle& file) override;
    FileError readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset, std::size_t& done) override;
    FileError writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                      std::size_t& done) override;
    FileError sync(FileHandle file) override;
    FileError close(FileHandle file) override;
    FileError status(FileHandle file, FileStatus& status) override;
    FileError listDirectory(const std::string& folder, std::vector<std::string>& names) override;
    // GetCurrentDirectoryW.
    std::string currentFolder() const override;
    bool dropsTrailingDots() const override { return true; }

private:
    Win32Calls own_;
    Win32Calls& calls_;
};

}  // namespace corvane
