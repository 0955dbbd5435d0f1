/*
 * Builds roster files on disk for the tests and translates between their bytes and RecordFields. A
 * test usually gets its bytes from makeSampleRoster, decodes a record, changes the fields as it
 * drives the program, patches the same bytes with encodeRecord and compares them with readFile.
 * Decoding and encoding share one position scheme, so a change to the layout must be made in both.
 * The text functions give the strings expected on the screen for decoded values.
 */
#include "e2e/roster_fixture.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace corvane::e2e {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and `pattern`
    // holds the real name only after the call.
    std::string pattern = (fs::temp_directory_path() / "corvane-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The overloads taking an error_code do not report failures by throwing, which matters in a
    // destructor; a cleanup that fails is ignored.
    std::error_code ignored;
    // A read-only roster must not keep its folder alive.
    fs::permissions(roster(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    // Stream buffer iterators hand over every byte; formatted input would skip those that look
    // like white space.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string folderState(const fs::path& folder) {
    std::string out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        out += entry.path().filename().string();
        if (entry.is_regular_file()) {
            const Bytes bytes = readFile(entry.path());
            out += ":" + std::to_string(bytes.size()) + ":" + std::string(bytes.begin(), bytes.end());
        }
        // A file gives name:size:bytes:mode, with the mode in decimal, so 0644 appears as 420.
        // Entries that are not regular files have only name and mode.
        out += ":" + std::to_string(static_cast<int>(fs::status(entry.path()).permissions())) + "\n";
    }
    return out;
}

void writeFile(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

Bytes makeSampleRoster(const fs::path& directory) {
    const std::string tool = MAKE_SAMPLE_ROSTER;
    const std::string dir = directory.string();
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and the tool inherits this process's
    // environment.
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ) != 0) {
        throw std::runtime_error("cannot start " + tool);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal counts as failure too; WEXITSTATUS has a meaning only after WIFEXITED.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(tool + " failed");
    return readFile(directory / rosterFileName);
}

namespace {

// Positions count from 1 within the record, as the layout is written down.
std::uint8_t byteAt(const Bytes& file, int record, int position) {
    // Position 2 of record 1 is offset 94 * 1 + 2 - 1 = 95. at() throws when the record lies
    // beyond the end of the file.
    return file.at(static_cast<std::size_t>(recordLength * record + position - 1));
}

void put(Bytes& file, int record, int position, int value) {
    file.at(static_cast<std::size_t>(recordLength * record + position - 1)) = static_cast<std::uint8_t>(value);
}

}  // namespace

RecordFields decodeRecord(const Bytes& file, int record) {
    RecordFields f;
    // Zero bytes are kept, so the decoded name is always 35 characters long.
    for (int p = 2; p <= 36; ++p) f.name += static_cast<char>(byteAt(file, record, p));
    f.rank = byteAt(file, record, 38);
    f.status = byteAt(file, record, 39);
    // Lowest byte first: 0x10, 0x27, 0x00 gives 16 + 39 * 256 = 10000.
    f.score = byteAt(file, record, 71) + 256 * byteAt(file, record, 72) + 65536 * byteAt(file, record, 73);
    f.died = byteAt(file, record, 89) == 255;
    f.ejections = byteAt(file, record, 79);
    for (int i = 0; i < 9; ++i) f.medals[static_cast<std::size_t>(i)] = byteAt(file, record, 43 + i);
    for (int i = 1; i <= 3; ++i) f.campaigns[static_cast<std::size_t>(i - 1)] = byteAt(file, record, 60 + i);
    return f;
}

void encodeRecord(Bytes& file, int record, const RecordFields& f) {
    for (int p = 2; p <= 36; ++p) {
        const std::size_t i = static_cast<std::size_t>(p - 2);
        // "Zed" fills positions 2 to 4 and zeros go to 5 to 36, so nothing of a longer old name
        // survives. Characters past the 35th are dropped.
        put(file, record, p, i < f.name.size() ? static_cast<unsigned char>(f.name[i]) : 0);
    }
    put(file, record, 38, f.rank);
    put(file, record, 39, f.status);
    for (int i = 0; i < 9; ++i) put(file, record, 43 + i, f.medals[static_cast<std::size_t>(i)]);
    for (int i = 1; i <= 3; ++i) put(file, record, 60 + i, f.campaigns[static_cast<std::size_t>(i - 1)]);
    put(file, record, 71, f.score & 0xFF);
    put(file, record, 72, (f.score >> 8) & 0xFF);
    put(file, record, 73, (f.score >> 16) & 0xFF);
    put(file, record, 79, f.ejections);
    // Three bytes are written for died, though decodeRecord looks at position 89 alone.
    put(file, record, 89, f.died ? 255 : 0);
    put(file, record, 90, f.died ? 255 : 0);
    put(file, record, 91, f.died ? 1 : 0);
}

std::string statusText(int status) {
    // All texts, the unknown one included, are padded to 17 characters, so a short one also covers
    // the end of a longer one.
    static const char* const texts[] = {"*inactive*       ", "*active*         ", "Retired          ",
                                        "Missing in Action", "Killed in Action "};
    return status >= 0 && status <= 4 ? texts[status] : "***unknown***    ";
}

std::string rankName(int rank) {
    static const char* const names[] = {"2nd Lieutenant", "1st Lieutenant",     "Captain",          "Major",
                                        "Lieutenant Colonel", "Colonel", "Brigadier General"};
    return rank >= 0 && rank <= 6 ? names[rank] : "";
}

std::string maskedScore(int score) {
    const std::string digits = std::to_string(score);
    // A 24-bit score can reach 16777215, eight digits, one more than the mask holds; 10000000
    // becomes "%10000000 ".
    if (digits.size() > 7) return "%" + digits + " ";
    std::string out = "         ";
    // Digit positions of "# ### ###" from the right.
    static constexpr int slots[] = {8, 7, 6, 4, 3, 2, 0};
    // Digits are placed from the right: 12345 fills slots 8, 7, 6, 4 and 3, giving "   12 345".
    for (std::size_t i = 0; i < digits.size(); ++i) out[static_cast<std::size_t>(slots[i])] = digits[digits.size() - 1 - i];
    return out;
}

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to this source.
const std::array<const char*, 9> medalNames = {
    "Purple Heart", "Air Force Commendation", "Air Medal", "Meritorious Service Award", "Distinguished Flying Cross",
    "Legion of Merit", "Silver Star", "Air Force Cross", "Congressional Medal of Honor",
};

const std::array<const char*, 3> campaignNames = {"Korea", "Gulf War", "Panama"};

}  // namespace corvane::e2e
