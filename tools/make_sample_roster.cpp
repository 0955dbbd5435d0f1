// make_sample_roster [--force] DIR  (installed as corvane-sample-roster);
// --help and --version answer and write nothing.
//
// Writes DIR/ROSTER.: eight records of invented pilots, 752 bytes, laid out
// by the record codec. The bytes that the editor never touches carry a
// pattern of their own, so a save that disturbs them shows.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "roster/path_text.h"
#include "roster/pilot_record.h"
#include "roster/record_codec.h"
#include "roster/roster_name.h"
#include "sample_roster_host.h"

namespace {

using corvane::PilotRecord;
using corvane::RecordBytes;

struct Sample {
    const char* name;
    int rank;
    int status;
    int score;
    int died;
    int ejections;
    std::array<int, 9> medals;
    std::array<int, 3> campaigns;  // campaign index 1-3
};

// Every rank 0-6 and status 0-4 occurs; record 5 is dead with a score at
// the top of the 24-bit range, record 7 has the longest name there is.
const std::array<Sample, 8> samples{{
    {"Dana Whitcombe", 3, 1, 1250400, 0, 2, {1, 0, 2, 0, 1, 0, 0, 0, 0}, {1, 0, 2}},
    {"Ilse Marrowby", 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}},
    {"Tobiah Quennel", 1, 1, 48210, 0, 1, {2, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 0}},
    {"Ruth Okafor-Lindqvist", 5, 2, 9999999, 0, 12, {3, 2, 4, 1, 1, 2, 0, 1, 0}, {4, 3, 1}},
    {"Marek Stavely", 2, 3, 255, 0, 7, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1}},
    {"Ngaio Pellham", 6, 4, 16777215, 1, 99, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 9, 9}},
    {"Corin Ashdale", 4, 1, 65536, 1, 3, {0, 0, 1, 0, 0, 1, 0, 0, 0}, {2, 0, 0}},
    {"Philippa Vantongeren-Archambeaux Jr", 3, 2, 731005, 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1}},
}};

RecordBytes layOut(const Sample& s, int index) {
    RecordBytes bytes(corvane::recordSize, 0);
    // Every other record carries non-zero bytes in its untouched positions,
    // the rest zeros, as records fresh from the game would.
    if (index % 2 == 0) {
        for (int pos = 1; pos <= corvane::recordSize; ++pos) {
            if (!corvane::isWrittenPosition(pos)) bytes[static_cast<std::size_t>(pos - 1)] = static_cast<std::uint8_t>(17 * pos + index);
        }
    }
    PilotRecord r;
    r.pilotName = s.name;
    r.rank = static_cast<std::int16_t>(s.rank);
    r.status = static_cast<std::int16_t>(s.status);
    r.score = s.score;
    r.died = static_cast<std::int16_t>(s.died);
    r.ejections = static_cast<std::int16_t>(s.ejections);
    for (std::size_t i = 0; i < 9; ++i) r.medalCounts[i] = static_cast<std::int16_t>(s.medals[i]);
    for (std::size_t i = 0; i < 3; ++i) r.campaignCounts[i + 1] = static_cast<std::int16_t>(s.campaigns[i]);
    corvane::encodeRecord(r, bytes);
    return bytes;
}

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

    std::vector<std::uint8_t> file;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const RecordBytes bytes = layOut(samples[i], static_cast<int>(i));
        file.insert(file.end(), bytes.begin(), bytes.end());
    }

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
