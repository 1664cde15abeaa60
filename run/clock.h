// The clock of a timed run: the performance counter where the machine has one, the
// millisecond tick count otherwise.
#pragma once

#include <cstdint>

namespace corvale {

// Where the clock reads the time.
class TimeSource {
  public:
    virtual int64_t Counter() = 0; // the performance counter
    virtual uint32_t Ticks() = 0;  // milliseconds since start-up, wrapping at 2^32
    // The counter's counts per second; 0 when the machine has no counter.
    virtual int64_t CounterFrequency() = 0;

  protected:
    ~TimeSource() = default;
};

// A timed span: whole milliseconds, as the log shows it, and the seconds the clock read,
// before any rounding.
struct ElapsedTime {
    double ms;
    double seconds;
};

class Clock {
  public:
    // counterFrequency is the counter's counts per second; 0 when there is no counter.
    Clock(TimeSource& source, int64_t counterFrequency);

    bool HighRes() const { return mFrequency != 0; }
    // Units of Now() per second: counter counts, or milliseconds.
    int64_t UnitsPerSecond() const { return HighRes() ? mFrequency : 1000; }

    // The start of the timed span.
    void Start();
    // Now() as it was at Start.
    int64_t Started() const { return mStart; }
    // The time since an arbitrary origin, never running backwards: the counter, or the tick
    // count carried on past its wraps.
    int64_t Now();
    // The span since Start, from one reading of the clock.
    ElapsedTime Elapsed();

  private:
    TimeSource* mSource;
    int64_t mFrequency;
    double mTicksPerSecond;
    int64_t mStart = 0;
    uint32_t mLastTick = 0;
    int64_t mTicks = 0;
};

// The clock a run times with: the performance counter whenever source has one, for its
// precision; the tick count otherwise.
Clock ChooseTimer(TimeSource& source);

// Milliseconds between two counter readings: the largest whole number not above
// (counts / countsPerSecond) x 1000, in double precision and in that order.
double ElapsedMsFromCounter(int64_t counts, double countsPerSecond);

// Milliseconds between two tick counts, taken modulo 2^32 so that a count that crosses
// its sign or wraps still gives the span.
double ElapsedMsFromTicks(uint32_t startTicks, uint32_t endTicks);

} // namespace corvale
