#pragma once

// What the session tests share: a sample roster, the fixture that runs the
// program beside it on a scripted host, the failure screens' colours.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/program.h"
#include "roster/record_codec.h"
#include "support/platform_file_system.h"
#include "support/screen_notation.h"
#include "support/screen_text.h"
#include "support/scripted_host.h"
#include "support/temp_folder.h"

namespace corvane::test {

using Bytes = RecordBytes;

// A failure screen is cleared in the colour in force when the failure came.
inline const Legend inYellow = {{' ', {14, 0}}};
inline const Legend inLightMagenta = {{' ', {13, 0}}};
inline const Legend inBrightWhite = {{' ', {15, 0}}};

inline constexpr std::string_view savedMessage = "Roster record saved successfully";

// Whether the save's confirmation stands anywhere on the screen.
inline bool saysSaved(const Screen& screen) {
    for (int row = 1; row <= Screen::rows; ++row)
        if (rowText(screen, row).find(savedMessage) != std::string::npos) return true;
    return false;
}

// Eight records whose untouched positions hold a pattern, so a save that
// disturbs them shows.
inline Bytes sampleRoster() {
    Bytes file = patternBytes(752);
    for (int n = 0; n < 8; ++n) {
        PilotRecord r;
        r.pilotName = std::string("Pilot") + char('A' + n) + std::string(29, '\0');
        r.rank = static_cast<std::int16_t>(n % 7);
        r.status = static_cast<std::int16_t>(n % 5);
        r.score = 1000 * n + 7;
        r.died = n % 2;
        r.ejections = static_cast<std::int16_t>(n);
        for (int m = 0; m < 9; ++m) r.medalCounts[m] = static_cast<std::int16_t>(m + n);
        for (int c = 1; c <= 3; ++c) r.campaignCounts[c] = static_cast<std::int16_t>(c);
        RecordBytes bytes(file.begin() + 94 * n, file.begin() + 94 * (n + 1));
        encodeRecord(r, bytes);
        std::copy(bytes.begin(), bytes.end(), file.begin() + 94 * n);
    }
    return file;
}

class SessionTest : public InTempFolder {
protected:
    void writeRoster(const Bytes& bytes) { writeWholeFile("ROSTER.", bytes); }
    Bytes roster() const { return readWholeFile("ROSTER."); }
    int run() { return runProgram(host, *files).exitStatus; }
    const Screen& screen() const { return host.lastScreen(); }
    // The roster's name as the host opens it, and so as a failure line
    // names it: Win32 opens ROSTER. as the file ROSTER.
    std::string rosterAsOpened() const { return files->dropsTrailingDots() ? "ROSTER" : "ROSTER."; }

    ScriptedHost host;
    std::unique_ptr<FileSystem> files = platformFileSystem();
};

}  // namespace corvane::test
