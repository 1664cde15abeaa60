// When the end-to-end driver starts the program again: only where the platform failed the
// start before the program could decide anything.
#pragma once

#include <cstdint>

namespace corvale::testing {

// A start that showed no window. created: the process was made; code: the system's error
// when it was not, the process's exit code when it was and the code is known.
struct FailedStart {
    bool created;
    bool codeKnown;
    uint32_t code;
};

constexpr uint32_t kInternalError = 1359; // ERROR_INTERNAL_ERROR

// Whether start (from 1) of starts is followed by another: Wine's own failure to make the
// process, or an end with 0, which the program never gives before its window (its own ends
// there follow a message box, or give the system's code). Anything else is the program's.
inline bool StartsAgain(const FailedStart& failed, int start, int starts) {
    if (start >= starts)
        return false;
    if (!failed.created)
        return failed.code == kInternalError;
    return failed.codeKnown && failed.code == 0;
}

} // namespace corvale::testing
