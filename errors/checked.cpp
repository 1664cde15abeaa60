#include "errors/checked.h"

#include "errors/fault.h"

namespace corvale {

void RaiseOverflow() {
    throw RunTimeFault(kFaultOverflow);
}

int32_t CheckedMul(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        RaiseOverflow();
    return r;
}

int32_t CheckedToInt32(double d) {
    // Compared as doubles: both limits are exact, and NaN fails both tests.
    if (!(d >= -2147483648.0 && d < 2147483648.0))
        RaiseOverflow();
    return static_cast<int32_t>(d);
}

} // namespace corvale
