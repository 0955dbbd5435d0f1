// make_sample_roster [--force] DIR  (installed as corvane-sample-roster);
// --help and --version answer and write nothing.
//
// Writes DIR/ROSTER.: the eight invented pilots of sample_roster.h.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "roster/path_text.h"
#include "roster/roster_name.h"
#include "sample_roster.h"
#include "sample_roster_host.h"

namespace {

// The name it was called by: make_sample_roster in the build tree,
// corvane-sample-roster once installed.
const char* programName = "corvane-sample-roster";

int usage() {
    std::fprintf(stderr, "usage: %s [--force] DIR\n", programName);
    return 2;
}

int version() {
    std::printf("%s %s\n", programName, CORVANE_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int help() {
    std::printf("usage: %s [--force] DIR\n"
                "\n"
                "Writes DIR/ROSTER., a roster of eight invented pilots, for trying corvane(1)\n"
                "without risking a roster of your own. DIR is made if it is missing; an\n"
                "existing DIR/ROSTER. is kept unless --force is given.\n"
                "\n"
                "  %s /tmp/try && corvane /tmp/try\n",
                programName, programName);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int corvane::sample::runSampleRosterTool(int argc, char** argv) {
    if (argc > 0 && argv[0][0] != '\0') {
        const char* slash = std::strrchr(argv[0], '/');
        programName = slash != nullptr ? slash + 1 : argv[0];
    }
    bool force = false;
    const char* dir = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return help();
        } else if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-V") == 0) {
            return version();
        } else if (std::strcmp(argv[i], "--force") == 0) {
            force = true;
        } else if (dir == nullptr && argv[i][0] != '-') {
            dir = argv[i];
        } else {
            return usage();
        }
    }
    if (dir == nullptr) return usage();

    const std::vector<std::uint8_t> file = corvane::sample::sampleRosterBytes();

    // A new folder is the safest place to try the editor: make it if need be.
    // Whatever is there already by that name is left to the create to judge.
    std::error_code made;
    std::filesystem::create_directory(corvane::pathOf(dir), made);
    if (made && made != std::errc::file_exists) {
        std::fprintf(stderr, "%s: cannot make folder %s: %s\n", programName, dir, made.message().c_str());
        return 1;
    }
    const std::string path = corvane::pathInFolder({dir, std::nullopt}, std::string(corvane::sample::rosterFileName));
    using Failed = corvane::sample::WriteResult::Failed;
    const corvane::sample::WriteResult result = corvane::sample::writeNewFile(path, file, force);
    if (result.failed == Failed::Create) {
        std::fprintf(stderr, "%s: cannot create %s: %s%s\n", programName, path.c_str(), result.reason.c_str(),
                     result.existed ? " (use --force to overwrite)" : "");
        return 1;
    }
    if (result.failed == Failed::Write) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", programName, path.c_str(), result.reason.c_str());
        return 1;
    }
    return 0;
}
