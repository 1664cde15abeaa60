#include <gtest/gtest.h>

#include <cstdint>

#include "app/exit_code.h"

namespace corvale {
namespace {

// A program whose window the system refused ends with the system's code, so that a script or
// a test that started it sees the failure; a refusal the system left without a code still
// ends with one that is not 0.
TEST(ExitCode, WindowTheSystemRefusedIsNeverZero) {
    struct Case {
        uint32_t lastError;
        uint32_t code;
    };
    const Case cases[] = {
        {0, 31},                    // no error set: a general failure
        {8, 8},                     // not enough memory
        {1400, 1400},               // an invalid window handle
        {1407, 1407},               // the class cannot be found
        {0xFFFFFFFFu, 0xFFFFFFFFu}, // the whole range passes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastError);
        EXPECT_EQ(ExitCodeWithoutWindow(c.lastError), c.code);
    }
}

} // namespace
} // namespace corvale
