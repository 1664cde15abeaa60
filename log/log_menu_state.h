// Which of the log's menu items are offered.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvale {

struct LogMenuState {
    bool lineSelected = false;   // Copy has a line to copy
    bool hasLines = false;       // Copy all and Save log as have a log to take
    bool hasRuns = false;        // Copy runs and Save runs as have a run to show
    bool hasRunToTheEnd = false; // Compare runs has a run that read to the end
};

// The items offered for a log of lines lines holding runs runs, a line selected or not, a run
// read to the end among them or not: each only where it has something to take.
LogMenuState LogMenuStateOf(bool lineSelected, uint64_t lines, size_t runs, bool runToTheEnd);

} // namespace corvale
