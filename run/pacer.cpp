#include "run/pacer.h"

#include <algorithm>

namespace corvale {

Pacer::Pacer(int64_t unitsPerSecond, int64_t lastRepaintMs, int64_t start, uint32_t bytesPerRead,
             uint32_t ticks)
    : mUnitsPerSecond(unitsPerSecond),
      mRepaintInterval(RepaintInterval(lastRepaintMs * unitsPerSecond / 1000)),
      mPumpInterval(unitsPerSecond * kPumpIntervalMs / 1000), mLastRepaint(start), mLastPump(start),
      mLastRepaintMs(lastRepaintMs),
      mTypicalCost(static_cast<double>(lastRepaintMs * unitsPerSecond / 1000)), mLookedAt(start),
      mReadsPerLook(std::max<uint32_t>(1, kBytesPerLook / std::max<uint32_t>(1, bytesPerRead))),
      mReadsBeforeLook(mReadsPerLook), mReadsPlanned(mReadsPerLook), mReadsSinceLook(0),
      mLookTicks(ticks) {}

int64_t Pacer::RepaintInterval(int64_t cost) const {
    return std::clamp(cost * kRepaintShareDivisor, mUnitsPerSecond / kRepaintsPerSecond,
                      mUnitsPerSecond * kLongestRepaintSpacingMs / 1000);
}

Pacer::Step Pacer::StepAt(int64_t now) const {
    if (now - mLastRepaint >= mRepaintInterval)
        return Step::Repaint;
    if (now - mLastPump >= mPumpInterval)
        return Step::Pause;
    return Step::Nothing;
}

void Pacer::PlanNextLook(int64_t now) {
    const int64_t since = now - mLookedAt;
    const uint32_t reads = mReadsSinceLook;
    mLookedAt = now;
    // Reads quicker than the clock's unit, or a clock that has not moved: the byte and tick
    // rules stand.
    if (reads == 0 || since <= 0)
        return;
    const int64_t perRead = since / reads;
    if (perRead == 0)
        return;
    const int64_t due = std::min(mLastRepaint + mRepaintInterval, mLastPump + mPumpInterval);
    const int64_t readsToDue = (due - now) / perRead + 1;
    if (readsToDue < mReadsBeforeLook)
        mReadsBeforeLook = mReadsPlanned = static_cast<uint32_t>(std::max<int64_t>(1, readsToDue));
}

void Pacer::Repainted(int64_t begin, int64_t end) {
    // Spaced from start to start, so that the spacing is the share a repaint takes.
    mLastRepaint = begin;
    const int64_t cost = end - begin;
    // A quarter weight: a few repaints forget a slow one, and readings of a tick clock
    // average out to the real cost. A tick clock read as the tick moves reads most repaints
    // as nothing: such a reading tells nothing.
    if (cost > 0)
        mTypicalCost += (static_cast<double>(cost) - mTypicalCost) / 4;
    const auto typical = static_cast<int64_t>(mTypicalCost);
    mRepaintInterval = RepaintInterval(std::max(cost, typical));
    mLastRepaintMs = std::max<int64_t>(1, typical * 1000 / mUnitsPerSecond);
}

} // namespace corvale
