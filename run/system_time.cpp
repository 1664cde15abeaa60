#include "run/system_time.h"

#include <windows.h>

namespace corvale {

int64_t SystemTime::Counter() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

uint32_t SystemTime::Ticks() {
    return GetTickCount();
}

int64_t SystemTime::CounterFrequency() {
    // A failed call leaves zero: no counter.
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

} // namespace corvale
