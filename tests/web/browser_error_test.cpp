#include "web/browser_error.h"

#include <gtest/gtest.h>

#include "console/failure.h"

namespace corvane {
namespace {

TEST(BrowserError, EachNameItsFailureAndAnyOtherFiftyOne) {
    const struct {
        const char* name;
        int failure;
        Refusal refusal;
    } cases[] = {
        {"NotFoundError", failure::fileNotFound, Refusal::None},
        {"NotAllowedError", failure::accessRefused, Refusal::NoPermission},
        {"SecurityError", failure::accessRefused, Refusal::NoPermission},
        {"InvalidStateError", failure::accessRefused, Refusal::None},
        {"NoModificationAllowedError", failure::accessRefused, Refusal::InUse},
        {"TypeMismatchError", failure::accessRefused, Refusal::Folder},
        {"QuotaExceededError", failure::diskFull, Refusal::None},
        {"NotReadableError", failure::deviceError, Refusal::None},
        {"AbortError", failure::otherError, Refusal::None},
        {"TypeError", failure::otherError, Refusal::None},
        {"", failure::otherError, Refusal::None},
        {"notfounderror", failure::otherError, Refusal::None},
    };
    for (const auto& c : cases) {
        const FileError error = errorForBrowser(c.name);
        EXPECT_EQ(error.failure, c.failure) << c.name;
        EXPECT_EQ(error.refusal, c.refusal) << c.name;
    }
}

}  // namespace
}  // namespace corvane
