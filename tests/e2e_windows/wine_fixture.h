#pragma once

// The rosters and screens of the end-to-end tests under wine: the Linux
// suite's fixtures (tests/e2e), the roster under its Windows name.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e_windows/wine_session.h"

namespace corvane::wine {

using e2e::Bytes;
using e2e::RecordFields;
using e2e::TempDir;

// The DOS name ROSTER. is the file ROSTER on Windows, which drops a
// trailing dot; a file made here as ROSTER. would not be found under wine.
inline std::filesystem::path rosterIn(const TempDir& dir) { return dir.path() / "ROSTER"; }

// The sample roster, under that name.
inline Bytes makeSampleRoster(const TempDir& dir) {
    const Bytes bytes = e2e::makeSampleRoster(dir.path());
    std::filesystem::rename(dir.roster(), rosterIn(dir));
    return bytes;
}

inline WineOptions optionsIn(const TempDir& dir) {
    WineOptions o;
    o.directory = dir.path();
    return o;
}

// Every test needs the Windows build's programs and a wine prefix of its own.
class WineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = missingSetUp();
        ASSERT_TRUE(missing.empty()) << missing;
    }
};

// The program started beside a fresh sample roster, record 0 on the screen
// and a command awaited.
class SampleRoster : public WineTest {
protected:
    void SetUp() override {
        WineTest::SetUp();
        if (HasFatalFailure()) return;
        file = makeSampleRoster(dir);
        record = e2e::decodeRecord(file, 0);
        session = std::make_unique<WineSession>(optionsIn(dir));
        ASSERT_TRUE(session->waitForScreen("record 0", e2e::awaitingCommandScreen(0, record)));
    }

    TempDir dir;
    Bytes file;
    RecordFields record;
    std::unique_ptr<WineSession> session;
};

// The screen with rows 22 and 23 as given, and the cursor line.
inline std::string screenWith(int index, const RecordFields& fields, const std::vector<std::string>& promptRows,
                              std::string_view cursor) {
    std::vector<std::string> rows = e2e::recordRows(index, fields);
    for (const std::string& r : promptRows) rows.push_back(r);
    return e2e::screenText(rows, cursor);
}

}  // namespace corvane::wine
