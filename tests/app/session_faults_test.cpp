// Whole sessions whose save meets a host error that a temporary folder
// cannot produce: errno values put under the POSIX file layer.
#include <cerrno>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "app/program.h"
#include "app/session_fixture.h"
#include "posix/posix_file_system.h"
#include "support/faulty_file_system.h"
#include "support/screen_image.h"
#include "support/scripted_host.h"

namespace corvane {
namespace {

using test::Blanks;
using test::Bytes;
using test::inBrightWhite;
using test::sampleRoster;
using test::saysSaved;
using test::screenIs;
using test::SessionTest;

// The record is written before anything is shown: a save that fails on the
// way goes to the failure screen and never says that it saved.
TEST_F(SessionTest, AFailedSaveNeverSaysItSaved) {
    using test::Call;
    struct Case {
        Call call;
        std::int64_t result;
        const char* failureLine;
    };
    const Case table[] = {
        {Call::Write, -ENOSPC, "Error number  61  occurred in Corvane Editor."},
        {Call::Write, 0, "Error number  61  occurred in Corvane Editor."},
        {Call::Write, -EIO, "Error number  57  occurred in Corvane Editor."},
        {Call::Sync, -EIO, "Error number  57  occurred in Corvane Editor."},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << test::callName(c.call) << " returns " << c.result);
        const Bytes before = sampleRoster();
        writeRoster(before);
        test::ScriptedHost host;
        test::FaultyCalls faults;
        faults.arm(c.call, c.result);  // loads neither write nor sync
        PosixFileSystem files(faults);
        host.type("2Zed<enter>").type("S");
        runProgram(host, files);

        for (const Screen& shown : host.presented()) {
            EXPECT_FALSE(saysSaved(shown));
        }
        EXPECT_EQ(host.sleptSeconds(), 0.0) << "a failed save never pauses as if it had saved";
        // The failure screen, cleared in the bright white the editor left.
        EXPECT_TRUE(screenIs(host.lastScreen(), std::string{"\n"} + c.failureLine + R"(
Please correct and rerun.
cursor 3,1 shown
)",
                             inBrightWhite, Blanks::ByColour));
        EXPECT_EQ(faults.openFiles, 0) << "the roster was left open";
        if (c.call == Call::Write) {
            EXPECT_EQ(roster(), before);
        }
    }
}

}  // namespace
}  // namespace corvane
