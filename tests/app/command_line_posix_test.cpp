// A PATH that is a symbolic link: to a folder it is the folder, to a file the file.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/arguments.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

using RosterPlace = test::InTempFolder;

TEST_F(RosterPlace, OfAPathWithSymbolicLinks) {
    fs::create_directory("folder");
    test::writeWholeFile("file", {});
    fs::create_directory_symlink("folder", "link-to-folder");
    fs::create_symlink("file", "link-to-file");
    EXPECT_EQ(rosterPlaceFor("").folder, "");
    EXPECT_FALSE(rosterPlaceFor("").file);
    EXPECT_EQ(rosterPlaceFor("folder").folder, "folder");
    EXPECT_EQ(rosterPlaceFor("link-to-folder").folder, "link-to-folder");
    EXPECT_FALSE(rosterPlaceFor("link-to-folder").file);
    for (const char* file : {"file", "link-to-file", "missing"}) {
        EXPECT_EQ(rosterPlaceFor(file).file, std::optional<std::string>(file)) << file;
        EXPECT_EQ(rosterPlaceFor(file).folder, "") << file;
    }
}

}  // namespace
}  // namespace corvane
