#include <gtest/gtest.h>

#include "tests/e2e/start_again.h"

namespace corvale::testing {
namespace {

// The driver starts the program again only where the platform failed it, and never more than
// its starts: an end the program chose, with its code, is the test's to see.
TEST(StartAgain, OnlyWhatThePlatformFailedAndAtMostTwice) {
    struct Case {
        const char* what;
        FailedStart failed;
        int start;
        bool again;
    };
    const Case cases[] = {
        {"not made: the platform's internal error", {false, false, kInternalError}, 1, true},
        {"not made, second start", {false, false, kInternalError}, 2, true},
        {"not made, last start", {false, false, kInternalError}, 3, false},
        {"not made: no such file", {false, false, 2}, 1, false},
        {"not made: access denied", {false, false, 5}, 1, false},
        {"ended with 0 before its window", {true, true, 0}, 1, true},
        {"ended with 0, second start", {true, true, 0}, 2, true},
        {"ended with 0, last start", {true, true, 0}, 3, false},
        {"ended with the system's code", {true, true, 1400}, 1, false},
        {"ended with a general failure", {true, true, 31}, 1, false},
        {"ended with the platform's internal error", {true, true, kInternalError}, 1, false},
        {"ended, its code unknown", {true, false, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StartsAgain(c.failed, c.start, 3), c.again);
    }
}

} // namespace
} // namespace corvale::testing
