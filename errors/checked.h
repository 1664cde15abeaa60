// 32-bit signed arithmetic that raises fault 6 where the result does not fit.
#pragma once

#include <cstdint>

namespace corvale {

int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
// A double converted to 32 bits, fault 6 when it is outside the range (or not a number).
int32_t CheckedToInt32(double d);

} // namespace corvale
