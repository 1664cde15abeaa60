#include "run/clock.h"

#include <cmath>

namespace corvale {

Clock::Clock(TimeSource& source, int64_t counterFrequency)
    : mSource(&source), mFrequency(counterFrequency),
      mTicksPerSecond(static_cast<double>(counterFrequency)) {}

void Clock::Start() {
    if (HighRes()) {
        mStart = mSource->Counter();
        return;
    }
    mLastTick = mSource->Ticks();
    mTicks = mLastTick;
    mStart = mTicks;
}

int64_t Clock::Now() {
    if (HighRes())
        return mSource->Counter();
    const uint32_t tick = mSource->Ticks();
    mTicks += static_cast<uint32_t>(tick - mLastTick);
    mLastTick = tick;
    return mTicks;
}

double Clock::ElapsedMs() {
    if (HighRes())
        return ElapsedMsFromCounter(mSource->Counter() - mStart, mTicksPerSecond);
    // The low 32 bits of the carried count are the tick count the span started at.
    return ElapsedMsFromTicks(static_cast<uint32_t>(mStart), mSource->Ticks());
}

double ElapsedMsFromCounter(int64_t counts, double countsPerSecond) {
    return std::floor((static_cast<double>(counts) / countsPerSecond) * 1000.0);
}

double ElapsedMsFromTicks(uint32_t startTicks, uint32_t endTicks) {
    return static_cast<double>(static_cast<uint32_t>(endTicks - startTicks));
}

} // namespace corvale
