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

ElapsedTime Clock::Elapsed() {
    if (HighRes()) {
        const int64_t counts = mSource->Counter() - mStart;
        return {ElapsedMsFromCounter(counts, mTicksPerSecond),
                static_cast<double>(counts) / mTicksPerSecond};
    }
    // The low 32 bits of the carried count are the tick count the span started at.
    const double ms = ElapsedMsFromTicks(static_cast<uint32_t>(mStart), mSource->Ticks());
    return {ms, ms / 1000.0};
}

Clock ChooseTimer(TimeSource& source) {
    return Clock(source, source.CounterFrequency());
}

double ElapsedMsFromCounter(int64_t counts, double countsPerSecond) {
#if defined(__GNUC__) && defined(__i386__) && !defined(__SSE2_MATH__)
    // On the x87 a quotient is kept with 64 significant bits, and rounding it again to a
    // double can land on the other neighbour than rounding the exact value once. With the
    // precision control at 53 bits each division and product is rounded once, to a double's
    // significand, as IEEE double arithmetic does; the wider exponent range plays no part,
    // as no count over any frequency of at least one count per second leaves the range of
    // normal doubles. Each step goes through a stored double, so that the 64-bit integer is
    // rounded to a double first (loading it is exact) and nothing stays in a register
    // across the change back.
    unsigned short saved = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(saved) : : "memory");
    const unsigned short doublePrecision =
        static_cast<unsigned short>((saved & ~0x0300u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(doublePrecision) : "memory");
    volatile double value = static_cast<double>(counts);
    value = value / countsPerSecond;
    value = value * 1000.0;
    const double ms = value;
    __asm__ __volatile__("fldcw %0" : : "m"(saved) : "memory");
    return std::floor(ms);
#else
    return std::floor((static_cast<double>(counts) / countsPerSecond) * 1000.0);
#endif
}

double ElapsedMsFromTicks(uint32_t startTicks, uint32_t endTicks) {
    return static_cast<double>(static_cast<uint32_t>(endTicks - startTicks));
}

} // namespace corvale
