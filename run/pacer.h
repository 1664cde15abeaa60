// When a run repaints its log and lets window events run: often enough for the eye and the
// hand, rarely enough not to be what the run measures.
#pragma once

#include <cstdint>

namespace corvale {

class Pacer {
  public:
    // Repaints at most ten times a second and at least once a second, so that a long run is
    // seen to move: spaced by at most 950 ms, as the clock may be read a tick and a read late.
    // Events every 20 ms, so that a click or a key waits at most 20 ms and the read in
    // progress, or a repaint when one is under way.
    static constexpr int kRepaintsPerSecond = 10;
    static constexpr int kLongestRepaintSpacingMs = 950;
    static constexpr int kPumpIntervalMs = 20;
    // Repaints are spaced so that they take at most a 100th of the run while one costs up to
    // 9.5 ms; a dearer one is still made once a second and takes its cost in 950 ms. A pause
    // that finds nothing waiting costs a look at the queue (under Wine a round trip to its
    // server, which the benchmark measures), under a 100th of 20 ms.
    static constexpr int kRepaintShareDivisor = 100;
    // Reading the clock costs a part of a cached small read worth saving: after a full read it
    // is read only once this much has been delivered since it was last read (after every read
    // of a buffer this size or larger), or when the tick count has moved, for reads so slow
    // that this much takes longer than a tick. The pacer is at most as late as this much takes
    // to read.
    static constexpr uint32_t kBytesPerLook = 1024 * 1024;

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
        mReadsSinceLook = mReadsPlanned - mReadsBeforeLook;
        mReadsBeforeLook = mReadsPlanned = mReadsPerLook;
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
        const int64_t at = now();
        const Step step = StepAt(at);
        if (step == Step::Nothing) {
            PlanNextLook(at);
            return true;
        }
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
    // Events were let through at now; the next look is planned from here.
    void Paused(int64_t now) {
        mLastPump = now;
        mLookedAt = now;
    }
    // A look at now found nothing due: where reads are slow, the next look comes after the
    // read that ends past the next step's time, not a tick or a megabyte later.
    void PlanNextLook(int64_t now);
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
    int64_t mLookedAt;   // when the clock was last read
    uint32_t mReadsPerLook;
    uint32_t mReadsBeforeLook;
    uint32_t mReadsPlanned;   // what mReadsBeforeLook was set to at the last look
    uint32_t mReadsSinceLook; // reads between the last two looks
    uint32_t mLookTicks;
};

} // namespace corvale
