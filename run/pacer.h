// When a run repaints its log and lets window events run: often enough for the eye and the
// hand, rarely enough not to be what the run measures.
#pragma once

#include <cstdint>

namespace corvale {

class Pacer {
  public:
    // Repaints at most ten times a second and at least once a second, so that a long run is
    // seen to move: spaced by at most 950 ms, as the clock may be read a tick and a read late.
    // Events every 30 ms, so that a click or a key is answered within 50 ms even when the
    // clock is read only as the tick count moves.
    static constexpr int kRepaintsPerSecond = 10;
    static constexpr int kLongestRepaintSpacingMs = 950;
    static constexpr int kPumpIntervalMs = 30;
    // Where painting is slow (under Wine a repaint with its scroll bars takes over 10 ms),
    // repaints are spaced so that they take at most a 70th of the run; with the pauses for
    // events that stays under a 50th.
    static constexpr int kRepaintShareDivisor = 70;
    // Reading the clock costs a tenth of a cached 4 KiB read: after a full read it is read
    // only once this much has been delivered since it was last read (after every read of a
    // buffer this size or larger), or when the tick count has moved, for reads so slow that
    // this much takes longer than a tick.
    static constexpr uint32_t kBytesPerLook = 256 * 1024;

    // What to do after a full read, once the clock has been read.
    enum class Step {
        Nothing,
        Pause,   // let events run
        Repaint, // let events run, repaint, let events run: a repaint does not hold up a click
    };

    // Times in the clock's units, unitsPerSecond of them a second; lastRepaintMs is what a
    // repaint cost in the previous run (a guess before the first); bytesPerRead is what a
    // full read delivers; ticks is the tick count at start.
    Pacer(int64_t unitsPerSecond, int64_t lastRepaintMs, int64_t start, uint32_t bytesPerRead,
          uint32_t ticks);

    // After each full read, with the tick count: whether the clock is to be read now.
    bool LookDue(uint32_t ticks) {
        if (--mReadsBeforeLook > 0 && ticks == mLookTicks)
            return false;
        mReadsBeforeLook = mReadsPerLook;
        mLookTicks = ticks;
        return true;
    }

    // After a full read, with the tick count: reads the clock (now()) only when a look is due,
    // lets events run (pause(), false to stop) and repaints (repaint()) as the spacing says.
    // False when the run is to stop.
    template <typename Now, typename PauseFn, typename RepaintFn>
    bool AfterFullRead(uint32_t ticks, Now&& now, PauseFn&& pause, RepaintFn&& repaint) {
        if (!LookDue(ticks))
            return true;
        const Step step = StepAt(now());
        if (step == Step::Nothing)
            return true;
        if (!PauseAt(now, pause))
            return false;
        if (step == Step::Pause)
            return true;
        const int64_t begin = now();
        repaint();
        Repainted(begin, now());
        return PauseAt(now, pause);
    }

    Step StepAt(int64_t now) const;
    // A repaint ran from begin to end: later ones are spaced by what it cost, or by what
    // repaints have cost of late when that is more (a tick clock reads a repaint shorter
    // than a tick as nothing or as a tick).
    void Repainted(int64_t begin, int64_t end);
    // Events were let through at now.
    void Paused(int64_t now) { mLastPump = now; }
    // What repaints have cost of late, in whole milliseconds, at least 1: the next run's
    // first guess.
    int64_t LastRepaintMs() const { return mLastRepaintMs; }

  private:
    template <typename Now, typename PauseFn> bool PauseAt(Now&& now, PauseFn&& pause) {
        const bool goOn = pause();
        Paused(now());
        return goOn;
    }
    // The spacing of repaints for one that cost cost units.
    int64_t RepaintInterval(int64_t cost) const;

    int64_t mUnitsPerSecond;
    int64_t mRepaintInterval;
    int64_t mPumpInterval;
    int64_t mLastRepaint;
    int64_t mLastPump;
    int64_t mLastRepaintMs;
    double mTypicalCost; // a moving average of repaint costs, in the clock's units
    uint32_t mReadsPerLook;
    uint32_t mReadsBeforeLook;
    uint32_t mLookTicks;
};

} // namespace corvale
