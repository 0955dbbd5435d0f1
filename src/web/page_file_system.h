#pragma once

// The roster as the page holds it: a file the browser lets the page write
// (a FileSystemFileHandle: a save goes back into that file in place) or the
// page's own copy of the bytes (a File read once, or the sample roster: a
// save changes the copy, which the page offers for download). The page has
// that one file, whatever name the roster's lookup asks for. page.js keeps
// both kinds behind one interface; their errors come back by the name of
// the browser's error and are numbered by errorForBrowser.

#include "roster/file_system.h"

namespace corvane {

class PageFileSystem final : public FileSystem {
public:
    // Reads the file afresh: a handle's file as it is now (asking the user
    // for write access first if need be), a File the first time only.
    FileError open(const std::string& path, FileHandle& file) override;
    FileError readAt(FileHandle file, void* buffer, std::size_t count, FileOffset offset, std::size_t& done) override;
    // A handle's file is written through one stream that keeps its data
    // (createWritable with keepExistingData), at `offset`; nothing is in the
    // file until sync closes the stream.
    FileError writeAt(FileHandle file, const void* buffer, std::size_t count, FileOffset offset,
                      std::size_t& done) override;
    FileError sync(FileHandle file) override;
    // A stream not closed by sync is given up, with what was written to it.
    FileError close(FileHandle file) override;
    FileError status(FileHandle file, FileStatus& status) override;
    // The one file, under the name of the roster.
    FileError listDirectory(const std::string& folder, std::vector<std::string>& names) override;
    // None: the page has a file, not a folder.
    std::string currentFolder() const override { return {}; }
};

}  // namespace corvane
