#pragma once

#include <filesystem>
#include <string>

#include "options.h"

namespace corvane::bench {

// A folder of its own with the sample roster (752 bytes), removed afterwards.
class RosterFolder {
public:
    explicit RosterFolder(const Options& options);
    ~RosterFolder();
    RosterFolder(const RosterFolder&) = delete;
    RosterFolder& operator=(const RosterFolder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace corvane::bench
