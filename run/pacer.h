// When a run repaints its log and lets window events run: often enough for the eye and the
// hand, rarely enough not to be what the run measures.
#pragma once

#include <cstdint>

namespace corvale {

class Pacer {
  public:
    // At most ten repaints a second; events every 40 ms, so that a click or a key is
    // answered within 50 ms.
    static constexpr int kRepaintsPerSecond = 10;
    static constexpr int kPumpsPerSecond = 25;
    // Where painting is slow (under Wine a repaint with its scroll bars takes over 10 ms),
    // repaints are spaced so that they take at most a 25th of the run.
    static constexpr int kRepaintShareDivisor = 25;

    // Times in the clock's units, unitsPerSecond of them a second; lastRepaintMs is what a
    // repaint cost in the previous run (a guess before the first).
    Pacer(int64_t unitsPerSecond, int64_t lastRepaintMs, int64_t start);

    bool RepaintDue(int64_t now) const { return now - mLastRepaint >= mRepaintInterval; }
    // A repaint ran from begin to end: later ones are spaced by what it cost.
    void Repainted(int64_t begin, int64_t end);
    // What the last repaint cost, in whole milliseconds, at least 1.
    int64_t LastRepaintMs() const { return mLastRepaintMs; }

    bool PumpDue(int64_t now) const { return now - mLastPump >= mPumpInterval; }
    void Pumped(int64_t now) { mLastPump = now; }

  private:
    int64_t mUnitsPerSecond;
    int64_t mMinRepaintInterval;
    int64_t mRepaintInterval;
    int64_t mPumpInterval;
    int64_t mLastRepaint;
    int64_t mLastPump;
    int64_t mLastRepaintMs;
};

} // namespace corvale
