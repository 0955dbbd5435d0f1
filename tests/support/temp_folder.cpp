/*
 * Gives each test a current directory of its own and helpers that make, read, list and clear files
 * by name. The fixture moves into the new folder last in its set-up and out of it first in its
 * tear-down. The listing and the roster helper work on the current directory, so they belong
 * inside a test that uses the fixture.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace corvane::test {

void InTempFolder::SetUp() {
    previous_ = std::filesystem::current_path();
    // A new folder under a random name; create_directory fails on one that
    // is there already, so a name is never shared with another test run.
    std::random_device random;
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    for (int attempt = 0; folder_.empty() && attempt < 100; ++attempt) {
        const std::filesystem::path candidate = temp / ("corvane-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) folder_ = candidate;
    }
    ASSERT_FALSE(folder_.empty()) << "no temporary folder could be made in " << temp;
    std::filesystem::current_path(folder_);
}

void InTempFolder::TearDown() {
    // Leave the folder before deleting it: Windows does not remove a process's current directory.
    std::filesystem::current_path(previous_);
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, error)) {
        // symlink_status does not follow links, so a link's target outside the folder keeps its
        // permissions.
        if (entry.symlink_status(error).type() == std::filesystem::file_type::regular) makeWritable(entry.path());
    }
    std::filesystem::remove_all(folder_);
}

void makeWritable(const std::filesystem::path& file) {
    std::error_code ignored;
    // The add option keeps the other permission bits; the default would replace them all.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ignored);
}

FileBytes patternBytes(std::size_t size, unsigned seed) {
    FileBytes bytes(size);
    // Neighbours differ by 37, or 38 across a multiple of 256. As 37 is odd, each full block of
    // 256 holds every value, and i / 256 shifts the next block: with seed 1, byte 0 is 101 and
    // byte 256 is 102.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + seed * 101 + i / 256);
    return bytes;
}

FileBytes readWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << name;
    // A file that cannot be opened gives a test failure and an empty result, and the test runs on.
    return FileBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& name, const FileBytes& bytes) {
    // Binary mode keeps line-end bytes in the pattern unchanged on Windows.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out) << "cannot write " << name;
}

// The caller must keep from + count within bytes.size().
FileBytes slice(const FileBytes& bytes, std::size_t from, std::size_t count) {
    return FileBytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                     bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

void writeRostersNamed(const std::vector<std::string>& names) {
    for (const auto& name : folderEntries()) std::filesystem::remove(name);
    // The index is the seed, so the files start with 0, 101, 202 and so on.
    for (std::size_t i = 0; i < names.size(); ++i) writeWholeFile(names[i], patternBytes(752, static_cast<unsigned>(i)));
}

std::vector<std::string> folderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace corvane::test
