#include <gtest/gtest.h>

#include <cstdint>

#include "run/clock.h"

namespace corvale {
namespace {

// A time source the test sets by hand.
struct FakeTime final : TimeSource {
    int64_t counter = 0;
    uint32_t ticks = 0;
    int64_t Counter() override { return counter; }
    uint32_t Ticks() override { return ticks; }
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
    EXPECT_EQ(clock.ElapsedMs(), 2500);
    time.ticks = 12345; // the tick count plays no part
    EXPECT_EQ(clock.ElapsedMs(), 2500);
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
    EXPECT_EQ(clock.ElapsedMs(), 1024);
    time.counter = 99999999; // the counter plays no part
    EXPECT_EQ(clock.ElapsedMs(), 1024);
}

} // namespace
} // namespace corvale
