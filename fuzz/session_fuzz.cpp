// Whole sessions in-process: any roster file of 0-1,000 bytes, any keys.
// The program must end through its own way out (or still be waiting when the
// keys run out), never hang, never write row 25, and never change a byte of
// the file that a save may not touch, nor the file's length: the file ends
// as long as it was, or as another program made it during the session.
//
// Input:
//   byte 0      the directory: bits 0-1 the file's name ("ROSTER.", "ROSTER",
//               "roster.", or no file at all); bits 2-3 read-only (no,
//               refused by open, opened by root); bits 4-7 with byte 1 a
//               fault of the file system (see faultFrom)
//   byte 1      the fault's kind and call number
//   bytes 2-3   the file's length, little-endian, taken modulo 1,001
//   then        the file's bytes (fewer if the input ends first)
//   the rest    the key stream (key_stream.h)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "app/program.h"
#include "fuzz_check.h"
#include "key_stream.h"
#include "memory_file_system.h"
#include "roster/pilot_record.h"
#include "roster/record_codec.h"

namespace {

using corvane::fuzz::MemoryFileSystem;

constexpr std::size_t maxFileSize = 1000;
constexpr std::size_t maxKeys = 3000;
constexpr std::size_t rosterEnd = corvane::recordSize * corvane::recordCount;  // 752

struct Setup {
    std::string name;
    MemoryFileSystem::ReadOnly readOnly = MemoryFileSystem::ReadOnly::No;
    MemoryFileSystem::Fault fault = MemoryFileSystem::Fault::None;
    int faultAt = 1;
    std::vector<std::uint8_t> file;
    std::vector<corvane::fuzz::KeyEvent> keys;
};

Setup readSetup(std::span<const std::uint8_t> data) {
    Setup s;
    auto byte = [&](std::size_t i) -> std::uint8_t { return i < data.size() ? data[i] : 0; };
    static const char* const names[] = {"ROSTER.", "ROSTER", "roster.", ""};
    s.name = names[byte(0) & 3];
    s.readOnly = static_cast<MemoryFileSystem::ReadOnly>(((byte(0) >> 2) & 3) % 3);
    // Most inputs run without a fault: only a high nibble of 15 switches one on.
    if ((byte(0) >> 4) == 15) {
        s.fault = static_cast<MemoryFileSystem::Fault>(1 + byte(1) % (MemoryFileSystem::faultKinds - 1));
        s.faultAt = 1 + (byte(1) / 16) % 8;
    }
    const std::size_t length = (byte(2) | (byte(3) << 8)) % (maxFileSize + 1);
    const std::size_t fileStart = std::min<std::size_t>(4, data.size());
    const std::size_t fileEnd = std::min(data.size(), fileStart + length);
    s.file.assign(data.begin() + fileStart, data.begin() + fileEnd);
    s.keys = corvane::fuzz::decodeKeyStream(data.subspan(fileEnd));
    return s;
}

void describe(const Setup& s) {
    std::fprintf(stderr, "file \"%s\" (%zu bytes), read-only %d, fault %d at call %d\nkeys: %s\n", s.name.c_str(),
                 s.file.size(), static_cast<int>(s.readOnly), static_cast<int>(s.fault), s.faultAt,
                 corvane::fuzz::describeKeyStream(s.keys).c_str());
}

std::string rowText(const corvane::Screen& screen, int row) {
    std::string text;
    for (int col = 1; col <= corvane::Screen::cols; ++col) text += static_cast<char>(screen.at(row, col).ch);
    return text;
}

// The memory file system itself checks that no write reaches past the end
// of the file as it then is.
void checkFile(const MemoryFileSystem& files) {
    FUZZ_CHECK(!files.isOpen());
    const std::vector<std::uint8_t>& after = files.content();
    const std::vector<std::uint8_t>& before = files.untouched();
    FUZZ_CHECK(after.size() == before.size());
    for (const MemoryFileSystem::Write& w : files.writes()) {
        const std::size_t start = static_cast<std::size_t>(w.offset);
        const std::size_t record = start / corvane::recordSize;
        FUZZ_CHECK(record < corvane::recordCount);
        // One write never spans two records.
        FUZZ_CHECK(start + w.count <= (record + 1) * corvane::recordSize);
    }
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        FUZZ_CHECK(i < rosterEnd);
        bool covered = false;
        for (const MemoryFileSystem::Write& w : files.writes())
            covered = covered || (i >= static_cast<std::size_t>(w.offset) && i < w.offset + w.count);
        FUZZ_CHECK(covered);
        FUZZ_CHECK(corvane::isWrittenPosition(static_cast<int>(i % corvane::recordSize) + 1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Setup setup = readSetup(std::span(data, size));
    static const bool verbose = std::getenv("CORVANE_FUZZ_DESCRIBE") != nullptr;
    if (verbose) describe(setup);

    MemoryFileSystem files(setup.name, setup.file, setup.readOnly, setup.fault, setup.faultAt);
    corvane::PosixFileSystem posixFiles(files);
    corvane::fuzz::KeyStreamHost host(setup.keys, maxKeys);
    host.expectBottomRowBlank();
    bool ended = false;
    corvane::ProgramOutcome outcome;
    try {
        outcome = corvane::runProgram(host, posixFiles);
        ended = true;
    } catch (const corvane::fuzz::StreamEnd&) {
        // Still running when the keys ran out: the session simply goes on.
    }
    if (ended) {
        // Status 1 and a line for standard error after a failure screen, and only then.
        const std::string first = rowText(host.lastScreen(), 1);
        const bool failureScreen = first.starts_with("File Not Found error") || first.starts_with("Error number ");
        FUZZ_CHECK(outcome.exitStatus == (failureScreen ? 1 : 0));
        FUZZ_CHECK(outcome.message.empty() != failureScreen);
    }
    if (verbose) {
        std::fprintf(stderr, "%s after %zu keys, %zu writes; last screen:\n", ended ? "ended" : "still waiting",
                     host.keysDelivered(), files.writes().size());
        const corvane::Screen& screen = ended ? host.lastScreen() : host.shownScreen();
        for (int row = 1; row <= corvane::Screen::rows; ++row) std::fprintf(stderr, "|%s|\n", rowText(screen, row).c_str());
    }
    FUZZ_CHECK(host.closes() == (ended ? 1 : 0));
    checkFile(files);
    // Endless interruptions end the session in failure 51, not in a spin.
    if (files.interruptedForeverBegan()) {
        FUZZ_CHECK(ended);
        FUZZ_CHECK(rowText(host.lastScreen(), 1).starts_with("Error number  51 "));
    }

    // What must end a session before any key is asked for, unless Ctrl+Break,
    // typed ahead of the start, ends it first without a word.
    bool breakAtStart = false;
    for (std::size_t i = 0; i < setup.keys.size() && setup.keys[i].ahead; ++i)
        breakAtStart = breakAtStart || setup.keys[i].key.empty();
    const bool usable = setup.fault == MemoryFileSystem::Fault::None && setup.readOnly == MemoryFileSystem::ReadOnly::No;
    if (breakAtStart) {
        FUZZ_CHECK(ended);
    } else if (setup.name.empty()) {
        FUZZ_CHECK(ended);
        FUZZ_CHECK(rowText(host.lastScreen(), 1).starts_with("File Not Found error"));
    } else if (usable && setup.file.size() < 79) {
        FUZZ_CHECK(ended);
        FUZZ_CHECK(rowText(host.lastScreen(), 1).starts_with("Error number  5 "));
    }
    if (setup.readOnly != MemoryFileSystem::ReadOnly::No) FUZZ_CHECK(ended && files.writes().empty());
    return 0;
}
