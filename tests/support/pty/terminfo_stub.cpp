#include "support/pty/terminfo_stub.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace corvane::pty {

namespace {

void addShort(std::string& out, int n) {
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>((n >> 8) & 0xFF);
}

// The legacy compiled format (term(5)): a header of six little-endian
// shorts (the magic 0432, the size of the names, the counts of booleans,
// numbers and strings, the size of the string table), the names, then one
// byte per boolean. The seventh boolean is gn.
std::string genericEntry(const std::string& name) {
    const std::string names = name + "|hides the database's entry";
    constexpr int booleans = 7;
    std::string out;
    addShort(out, 0432);
    addShort(out, static_cast<int>(names.size()) + 1);
    addShort(out, booleans);
    addShort(out, 0);
    addShort(out, 0);
    addShort(out, 0);
    out += names;
    out += '\0';
    out.append(booleans - 1, '\0');
    out += '\1';
    return out;
}

}  // namespace

void writeGenericEntries(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.empty()) throw std::invalid_argument("an empty terminal name");
        const std::filesystem::path letter = folder / name.substr(0, 1);
        std::filesystem::create_directories(letter);
        std::ofstream(letter / name, std::ios::binary) << genericEntry(name);
    }
}

}  // namespace corvane::pty
