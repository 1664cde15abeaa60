#include "run/pacer.h"

#include <algorithm>

namespace corvale {

Pacer::Pacer(int64_t unitsPerSecond, int64_t lastRepaintMs, int64_t start)
    : mUnitsPerSecond(unitsPerSecond), mMinRepaintInterval(unitsPerSecond / kRepaintsPerSecond),
      mRepaintInterval(std::max(mMinRepaintInterval,
                                lastRepaintMs * unitsPerSecond / 1000 * kRepaintShareDivisor)),
      mPumpInterval(unitsPerSecond / kPumpsPerSecond), mLastRepaint(start), mLastPump(start),
      mLastRepaintMs(lastRepaintMs) {}

void Pacer::Repainted(int64_t begin, int64_t end) {
    mLastRepaint = end;
    const int64_t cost = end - begin;
    mRepaintInterval = std::max(mMinRepaintInterval, cost * kRepaintShareDivisor);
    mLastRepaintMs = std::max<int64_t>(1, cost * 1000 / mUnitsPerSecond);
}

} // namespace corvale
