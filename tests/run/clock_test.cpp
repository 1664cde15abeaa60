#include <gtest/gtest.h>

#include <cstdint>

#include "run/clock.h"

namespace corvale {
namespace {

// A time source the test sets by hand.
struct FakeTime final : TimeSource {
    int64_t counter = 0;
    uint32_t ticks = 0;
    int64_t frequency = 0;
    int64_t Counter() override { return counter; }
    uint32_t Ticks() override { return ticks; }
    int64_t CounterFrequency() override { return frequency; }
};

// Performance-counter readings: floor((counts / frequency) x 1000), in that order. At
// 10 MHz, 1.001 s of counts comes out a hair under 1001 that way, and floor keeps 1000.
TEST(ElapsedMs, FromCounterDividesFirstThenFloors) {
    struct Case {
        int64_t counts;
        double frequency;
        double ms;
    };
    const Case cases[] = {
        {0, 10000000.0, 0},
        {9999, 10000000.0, 0},
        {10000, 10000000.0, 1},
        {15000, 10000000.0, 1},
        {19999, 10000000.0, 1},
        {10000000, 10000000.0, 1000},
        {10010000, 10000000.0, 1000}, // counts x 1000 / frequency would give 1001
        {10030000, 10000000.0, 1002},
        {323, 5.0, 64599}, // counts x 1000 / frequency would give 64600
        {1, 3.0, 333},
        {2, 3.0, 666},
        {36000000000000, 10000000.0, 3600000000}, // an hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.counts << " at " << c.frequency);
        EXPECT_EQ(ElapsedMsFromCounter(c.counts, c.frequency), c.ms);
    }
}

// Counts where intermediates kept with the x87's 64 significant bits give another figure than
// IEEE double arithmetic, in one direction or the other: rounding the product to a double
// before the floor, or flooring the extended value itself. The figure must be the double
// one on every build, the same as on x86-64.
TEST(ElapsedMs, FromCounterIsTheDoubleFigureNotTheExtendedOne) {
    struct Case {
        int64_t counts;
        double frequency;
        double ms; // with 64-bit intermediates: rounded first, floored extended
    };
    const Case cases[] = {
        {10000, 10000000.0, 1},           // 1, 0
        {20000, 10000000.0, 2},           // 2, 1
        {10070000, 10000000.0, 1006},     // 1007, 1007
        {20020000, 10000000.0, 2001},     // 2002, 2002
        {80010000, 10000000.0, 8000},     // 8001, 8001
        {116693167, 3579545.0, 32600},    // 32600, 32599; the ACPI timer's frequency
        {231238607, 3579545.0, 64599},    // 64600, 64600
        {231238607, 14318180.0, 16149},   // 16150, 16150; the HPET's
        {1000000, 1000000000.0, 1},       // 1, 0
        {3013477710, 2992530000.0, 1006}, // 1007, 1007; a processor's clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.counts << " at " << c.frequency);
        EXPECT_EQ(ElapsedMsFromCounter(c.counts, c.frequency), c.ms);
    }
}

TEST(ElapsedMs, FromTicksModulo2To32) {
    struct Case {
        uint32_t start, end;
        double ms;
    };
    const Case cases[] = {
        {100, 350, 250},
        {5, 5, 0},
        {0x7FFFFFF0u, 0x80000010u, 32}, // crosses the sign of a 32-bit count
        {0x7FFFFFFFu, 0x80000000u, 1},
        {0xFFFFFF00u, 0x00000100u, 512}, // wraps
        {0xFFFFFFFFu, 0, 1},
        {0x80000000u, 0x7FFFFFFFu, 4294967295.0},
        {0, 0xFFFFFFFFu, 4294967295.0},
        {1, 0, 4294967295.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        EXPECT_EQ(ElapsedMsFromTicks(c.start, c.end), c.ms);
    }
}

TEST(Clock, CounterWhenTheMachineHasOne) {
    FakeTime time;
    time.counter = 4000000000000; // the counter counts from boot, not from the run
    Clock clock(time, 10000000);
    EXPECT_TRUE(clock.HighRes());
    EXPECT_EQ(clock.UnitsPerSecond(), 10000000);
    clock.Start();
    time.counter += 25000000; // 2.5 s
    EXPECT_EQ(clock.Now(), 4000025000000);
    EXPECT_EQ(clock.Elapsed().ms, 2500);
    time.ticks = 12345; // the tick count plays no part
    EXPECT_EQ(clock.Elapsed().ms, 2500);
}

TEST(Clock, TickCountCarriedAcrossItsWrap) {
    FakeTime time;
    time.ticks = 0xFFFFFF00u; // 256 ms before the wrap
    Clock clock(time, 0);
    EXPECT_FALSE(clock.HighRes());
    EXPECT_EQ(clock.UnitsPerSecond(), 1000);
    clock.Start();
    const int64_t start = clock.Now();
    EXPECT_EQ(clock.Started(), start);
    time.ticks = 0x00000100u; // 512 ms later, past the wrap
    EXPECT_EQ(clock.Now() - start, 512) << "time ran backwards at the wrap";
    time.ticks = 0x00000300u;
    EXPECT_EQ(clock.Now() - start, 1024);
    EXPECT_EQ(clock.Elapsed().ms, 1024);
    time.counter = 99999999; // the counter plays no part
    EXPECT_EQ(clock.Elapsed().ms, 1024);
}

// The clock the program chooses at start-up: the counter wherever the machine reports one,
// at any frequency, so that the figure keeps the counter's precision; the tick count only
// where the frequency is zero.
TEST(Clock, ChooseTimerTakesTheCounterWheneverThereIsOne) {
    struct Case {
        int64_t frequency;
        bool highRes;
        int64_t unitsPerSecond;
        int64_t units; // what passes on the chosen clock
        double ms;     // the figure for it
    };
    const Case cases[] = {
        {10000000, true, 10000000, 15000000, 1500}, // what Wine reports
        {3579545, true, 3579545, 5369317, 1499},    // the ACPI timer: 1,499.9998 ms
        {1, true, 1, 2, 2000},                      // one count a second
        {0, false, 1000, 1500, 1500},               // no counter: the tick count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        FakeTime time;
        time.frequency = c.frequency;
        time.counter = 777000000;
        time.ticks = 5000;
        Clock clock = ChooseTimer(time);
        EXPECT_EQ(clock.HighRes(), c.highRes);
        EXPECT_EQ(clock.UnitsPerSecond(), c.unitsPerSecond);
        clock.Start();
        // The other clock moves too, by an amount that would show in the figure.
        if (c.highRes) {
            time.counter += c.units;
            time.ticks += 999;
        } else {
            time.ticks += static_cast<uint32_t>(c.units);
            time.counter += 999;
        }
        EXPECT_EQ(clock.Elapsed().ms, c.ms);
    }
}

} // namespace
} // namespace corvale
