#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "roster/pilot_record.h"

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

// `size` bytes in which neighbouring bytes differ and every value occurs, so
// a byte moved, lost or rewritten shows.
RecordBytes patternBytes(std::size_t size, unsigned seed = 1);

RecordBytes readWholeFile(const std::string& name);
void writeWholeFile(const std::string& name, const RecordBytes& bytes);

// The name of every entry of the current directory, sorted.
std::vector<std::string> folderEntries();

}  // namespace corvane::test
