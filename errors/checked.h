// 32-bit signed arithmetic that raises fault 6 where the result does not fit.
#pragma once

#include <cstdint>

namespace corvale {

// Raises fault 6; out of line, so that a check inlined where it is used stays small.
[[noreturn]] void RaiseOverflow();

// Inline: the read loop counts every read call with it.
inline int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        RaiseOverflow();
    return r;
}

int32_t CheckedMul(int32_t a, int32_t b);
// A double converted to 32 bits, fault 6 when it is outside the range (or not a number).
int32_t CheckedToInt32(double d);

} // namespace corvale
