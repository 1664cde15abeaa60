/*
 * Turns the log's counts and selection into menu flags; a selection counts only while the log has
 * lines.
 */
#include "log/log_menu_state.h"

namespace corvale {

LogMenuState LogMenuStateOf(bool lineSelected, uint64_t lines, size_t runs, bool runToTheEnd) {
    LogMenuState state;
    state.lineSelected = lineSelected && lines > 0;
    state.hasLines = lines > 0;
    state.hasRuns = runs > 0;
    state.hasRunToTheEnd = runs > 0 && runToTheEnd;
    return state;
}

} // namespace corvale
