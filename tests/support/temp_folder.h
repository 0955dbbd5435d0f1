#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace corvane::test {

// Each test runs in a fresh empty folder of its own as the current
// directory; the folder goes and the old directory comes back afterwards.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder_;

private:
    std::filesystem::path previous_;
};

// Lets the owner write `file` again, as a test that made it read-only must
// before it removes it: Windows removes no file with the read-only
// attribute. A missing file is no error.
void makeWritable(const std::filesystem::path& file);

// A whole file's bytes.
using FileBytes = std::vector<std::uint8_t>;

// `size` bytes in which neighbouring bytes differ and every value occurs, so
// a byte moved, lost or rewritten shows.
FileBytes patternBytes(std::size_t size, unsigned seed = 1);

FileBytes readWholeFile(const std::string& name);
void writeWholeFile(const std::string& name, const FileBytes& bytes);

// `count` bytes of `bytes` from offset `from`.
FileBytes slice(const FileBytes& bytes, std::size_t from, std::size_t count);

// Empties the current directory and writes a roster of 752 bytes under each
// of `names`; each one's record 0 differs from the others', so the record
// that a load reads names its file.
void writeRostersNamed(const std::vector<std::string>& names);

// The name of every entry of the current directory, sorted.
std::vector<std::string> folderEntries();

}  // namespace corvane::test
