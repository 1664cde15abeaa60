#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "log/log_menu_state.h"

namespace corvale {
namespace {

// An item the log's state cannot serve is grayed: an empty log offers nothing, and the runs'
// items wait for a run.
TEST(LogMenuState, EachItemOnlyWhereItHasSomethingToTake) {
    struct Case {
        const char* what;
        bool selected;
        uint64_t lines;
        size_t runs;
        bool copyLine, logItems, runItems;
    };
    const Case cases[] = {
        {"an empty log", false, 0, 0, false, false, false},
        {"an empty log, a selection left over", true, 0, 0, false, false, false},
        {"lines of no run", true, 2, 0, true, true, false},
        {"one run, nothing selected", false, 4, 1, false, true, true},
        {"one run, a line selected", true, 4, 1, true, true, true},
        {"three runs", true, 12, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogMenuState state = LogMenuStateOf(c.selected, c.lines, c.runs);
        EXPECT_EQ(state.lineSelected, c.copyLine) << "Copy";
        EXPECT_EQ(state.hasLines, c.logItems) << "Copy all and Save log as";
        EXPECT_EQ(state.hasRuns, c.runItems) << "Copy runs and Save runs as";
    }
}

} // namespace
} // namespace corvale
