#include "web/page_file_system.h"

#include <emscripten.h>

#include "roster/roster_name.h"
#include "web/browser_error.h"

// The page's half (page.js keeps `corvanePage.source`). Each call returns
// what it did (0, or the bytes it moved), or -1 with the name of the
// browser's error written into `error`.
EM_ASYNC_JS(int, corvane_source_open, (char* error, int room), {
    return corvanePage.fileCall(error, room, source => source.open());
});
EM_ASYNC_JS(int, corvane_source_read, (void* buffer, int count, double offset, char* error, int room), {
    return corvanePage.fileCall(error, room, async source => {
        const bytes = await source.read(offset, count);
        HEAPU8.set(bytes, buffer);
        return bytes.length;
    });
});
EM_ASYNC_JS(int, corvane_source_write, (const void* buffer, int count, double offset, char* error, int room), {
    return corvanePage.fileCall(error, room, source => source.write(offset, HEAPU8.slice(buffer, buffer + count)));
});
EM_ASYNC_JS(int, corvane_source_commit, (char* error, int room), {
    return corvanePage.fileCall(error, room, source => source.commit());
});
EM_JS(void, corvane_source_close, (), { corvanePage.source.close(); });
EM_JS(double, corvane_source_size, (), { return corvanePage.source.size(); });

namespace corvane {

namespace {

// Room for the longest error name the table knows, and more.
constexpr int errorRoom = 64;

FileError outcome(int result, const char* error) {
    return result < 0 ? errorForBrowser(error) : FileError{};
}

}  // namespace

FileError PageFileSystem::open(const std::string&, FileHandle& file) {
    char error[errorRoom] = "";
    file = FileHandle{1};
    return outcome(corvane_source_open(error, errorRoom), error);
}

FileError PageFileSystem::readAt(FileHandle, void* buffer, std::size_t count, FileOffset offset, std::size_t& done) {
    char error[errorRoom] = "";
    const int result =
        corvane_source_read(buffer, static_cast<int>(count), static_cast<double>(offset), error, errorRoom);
    done = result < 0 ? 0 : static_cast<std::size_t>(result);
    return outcome(result, error);
}

FileError PageFileSystem::writeAt(FileHandle, const void* buffer, std::size_t count, FileOffset offset,
                                  std::size_t& done) {
    char error[errorRoom] = "";
    const int result =
        corvane_source_write(buffer, static_cast<int>(count), static_cast<double>(offset), error, errorRoom);
    done = result < 0 ? 0 : static_cast<std::size_t>(result);
    return outcome(result, error);
}

FileError PageFileSystem::sync(FileHandle) {
    char error[errorRoom] = "";
    return outcome(corvane_source_commit(error, errorRoom), error);
}

FileError PageFileSystem::close(FileHandle) {
    corvane_source_close();
    return {};
}

FileError PageFileSystem::status(FileHandle, FileStatus& status) {
    status = {FileKind::Regular, Refusal::None, static_cast<FileOffset>(corvane_source_size())};
    return {};
}

FileError PageFileSystem::listDirectory(const std::string&, std::vector<std::string>& names) {
    names = {rosterName};
    return {};
}

}  // namespace corvane
