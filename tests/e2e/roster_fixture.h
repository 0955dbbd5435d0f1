#pragma once

// Roster files for the end-to-end tests: a fresh folder per test, the sample
// roster, and the record layout written out independently of the program's
// own codec, so that a test can say which bytes a save must produce.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::e2e {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int recordLength = 94;
inline constexpr const char* rosterFileName = "ROSTER.";

// A folder under the system's temporary directory, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path roster() const { return path_ / rosterFileName; }

private:
    std::filesystem::path path_;
};

Bytes readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const Bytes& bytes);

// What a folder holds, names, sizes, bytes and permissions, so that
// "nothing created, nothing changed" can be checked.
std::string folderState(const std::filesystem::path& folder);

// Runs the sample-roster tool for the folder and returns the file it wrote.
Bytes makeSampleRoster(const std::filesystem::path& directory);

// The fields of one record as the editor decodes them. `name` holds all 35
// bytes of the name field.
struct RecordFields {
    std::string name;
    int rank = 0;
    int status = 0;
    int score = 0;
    bool died = false;
    int ejections = 0;
    std::array<int, 9> medals{};
    std::array<int, 3> campaigns{};  // campaign index 1-3 at [0]-[2]
};

RecordFields decodeRecord(const Bytes& file, int record);
// Patches record `record` of `file` as a save of these fields does: the name
// and its zero padding, rank, status, medals, campaigns, the 24-bit score,
// ejections and the three-byte died group. Nothing else changes.
void encodeRecord(Bytes& file, int record, const RecordFields& fields);

// The display texts, as the record view shows a decoded record.
std::string statusText(int status);
std::string rankName(int rank);
std::string maskedScore(int score);  // "# ### ###"

extern const std::array<const char*, 9> medalNames;
extern const std::array<const char*, 3> campaignNames;

}  // namespace corvane::e2e
