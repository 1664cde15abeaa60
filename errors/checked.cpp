#include "errors/checked.h"

#include "errors/fault.h"

namespace corvale {

int32_t CheckedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw RunTimeFault(kFaultOverflow);
    return r;
}

int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw RunTimeFault(kFaultOverflow);
    return r;
}

int32_t CheckedToInt32(double d) {
    // Compared as doubles: both limits are exact, and NaN fails both tests.
    if (!(d >= -2147483648.0 && d < 2147483648.0))
        throw RunTimeFault(kFaultOverflow);
    return static_cast<int32_t>(d);
}

} // namespace corvale
