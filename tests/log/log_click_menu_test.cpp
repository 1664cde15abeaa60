#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "log/log_keys.h"

namespace corvale {
namespace {

// A right click selects the line under it, counted from the top line in view; a click above
// the list, below its last line, or on a list that gives no figure selects nothing.
TEST(LogClick, LineARightClickSelects) {
    struct Case {
        const char* what;
        int64_t y, top, height, count;
        std::optional<uint64_t> line;
    };
    const Case cases[] = {
        {"the first line in view", 0, 0, 16, 10, 0},
        {"the last pixel of the first line", 15, 0, 16, 10, 0},
        {"the first pixel of the second line", 16, 0, 16, 10, 1},
        {"scrolled: counted from the top line", 40, 100, 16, 500, 102},
        {"the last line", 9 * 16, 0, 16, 10, 9},
        {"below the last line", 10 * 16, 0, 16, 10, std::nullopt},
        {"an empty list", 0, 0, 16, 0, std::nullopt},
        {"above the list", -1, 0, 16, 10, std::nullopt},
        {"no top line", 0, kListError, 16, 10, std::nullopt},
        {"no line height", 0, 0, 0, 10, std::nullopt},
        {"no line count", 0, 0, 16, kListError, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LineAtClick(c.y, c.top, c.height, c.count), c.line);
    }
}

} // namespace
} // namespace corvale
