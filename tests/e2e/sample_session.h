#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "e2e/roster_fixture.h"
#include "e2e/screen_checks.h"
#include "e2e/terminal_session.h"

namespace corvane::e2e {

// The program started beside a fresh sample roster, record 0 on the screen
// and the command key awaited.
class SampleRosterSession : public ::testing::Test {
protected:
    void SetUp() override {
        file = makeSampleRoster(dir.path());
        record = decodeRecord(file, 0);
        session = std::make_unique<TerminalSession>(sessionIn(dir));
        ASSERT_TRUE(session->waitSettled("record 0 shown", recordShown(0, record)));
    }

    TempDir dir;
    Bytes file;
    RecordFields record;
    std::unique_ptr<TerminalSession> session;
};

}  // namespace corvane::e2e
