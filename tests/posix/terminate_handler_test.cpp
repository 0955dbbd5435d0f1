// What std::terminate does in the programs that link the C++ runtime in: it
// says what was thrown, as libstdc++'s own handler does, and aborts.
#include "posix/terminate_handler.h"

#include <csignal>
#include <stdexcept>

#include <gtest/gtest.h>

namespace corvane {

namespace {

struct NotAStandardException {};

}  // namespace

TEST(TerminateHandler, NamesWhatWasThrownAndAborts) {
    EXPECT_EXIT(
        {
            try {
                throw std::length_error("record too long");
            } catch (...) {
                terminateNamingTheException();
            }
        },
        testing::KilledBySignal(SIGABRT),
        "terminate called after throwing an instance of 'St12length_error'\n  what\\(\\):  record too long\n");
    // Only a std::exception has a what().
    EXPECT_EXIT(
        {
            try {
                throw NotAStandardException{};
            } catch (...) {
                terminateNamingTheException();
            }
        },
        testing::KilledBySignal(SIGABRT), "an instance of 'N7corvane12_GLOBAL__N_121NotAStandardExceptionE'\n$");
    EXPECT_EXIT(terminateNamingTheException(), testing::KilledBySignal(SIGABRT),
                "^terminate called without an active exception\n$");
}

}  // namespace corvane
