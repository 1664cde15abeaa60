#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "log/log_menu_state.h"

namespace corvale {
namespace {

// An item the log's state cannot serve is grayed: an empty log offers nothing, the runs' items
// wait for a run, and the comparison for one that read to the end.
TEST(LogMenuState, EachItemOnlyWhereItHasSomethingToTake) {
    struct Case {
        const char* what;
        bool selected;
        uint64_t lines;
        size_t runs;
        bool toTheEnd;
        bool copyLine, logItems, runItems, compare;
    };
    const Case cases[] = {
        {"an empty log", false, 0, 0, false, false, false, false, false},
        {"an empty log, a selection left over", true, 0, 0, false, false, false, false, false},
        {"lines of no run", true, 2, 0, false, true, true, false, false},
        {"one run, nothing selected", false, 4, 1, true, false, true, true, true},
        {"one run, a line selected", true, 4, 1, true, true, true, true, true},
        {"one run that failed", true, 4, 1, false, true, true, true, false},
        {"three runs", true, 12, 3, true, true, true, true, true},
        {"no run, yet told one read to the end", false, 2, 0, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LogMenuState state = LogMenuStateOf(c.selected, c.lines, c.runs, c.toTheEnd);
        EXPECT_EQ(state.lineSelected, c.copyLine) << "Copy";
        EXPECT_EQ(state.hasLines, c.logItems) << "Copy all and Save log as";
        EXPECT_EQ(state.hasRuns, c.runItems) << "Copy runs and Save runs as";
        EXPECT_EQ(state.hasRunToTheEnd, c.compare) << "Compare runs";
    }
}

} // namespace
} // namespace corvale
