#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "run/pacer.h"

namespace corvale {
namespace {

using Step = Pacer::Step;

// Reads of a buffer this large look at the clock after every read.
constexpr uint32_t kLargeRead = 16u << 20;

// The pacer's decisions, with the clock in milliseconds.
TEST(Pacer, RepaintsAtMostTenTimesASecondAndEventsEvery20Ms) {
    Pacer pacer(1000, 1, 0, kLargeRead, 0); // repaints have been cheap
    EXPECT_EQ(pacer.StepAt(19), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(20), Step::Pause);
    pacer.Paused(20);
    EXPECT_EQ(pacer.StepAt(39), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(40), Step::Pause);
    pacer.Paused(90);
    EXPECT_EQ(pacer.StepAt(99), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(100), Step::Repaint) << "a repaint due comes before a pause due";

    pacer.Repainted(100, 101); // a repaint of 1 ms
    pacer.Paused(101);
    EXPECT_EQ(pacer.LastRepaintMs(), 1);
    EXPECT_EQ(pacer.StepAt(120), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(121), Step::Pause);
    pacer.Paused(190);
    EXPECT_EQ(pacer.StepAt(199), Step::Nothing) << "spaced from the start of the last repaint";
    EXPECT_EQ(pacer.StepAt(200), Step::Repaint);
}

// How long after from a repaint is due, in ms.
int64_t SpacingFrom(const Pacer& pacer, int64_t from) {
    for (int64_t after = 0; after <= 2000; ++after)
        if (pacer.StepAt(from + after) == Step::Repaint)
            return after;
    return -1;
}

// A repaint that costs more spaces the next ones so that repaints take a 100th of the run, but
// never further apart than 950 ms: the log moves at least once a second.
TEST(Pacer, ASlowRepaintWidensTheSpacingUpToOnceASecond) {
    struct Case {
        int64_t cost;    // ms
        int64_t spacing; // ms from the repaint's start to the next
    };
    const Case cases[] = {
        {0, 100}, {1, 100}, {2, 200}, {5, 500}, {9, 900}, {10, 950}, {40, 950}, {500, 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a repaint of " << c.cost << " ms");
        Pacer pacer(1000, 1, 0, kLargeRead, 0);
        pacer.Repainted(1000, 1000 + c.cost);
        EXPECT_EQ(SpacingFrom(pacer, 1000), c.spacing);
    }
}

TEST(Pacer, CheapRepaintsAfterASlowOneNarrowTheSpacingAgain) {
    Pacer pacer(1000, 1, 0, kLargeRead, 0);
    pacer.Repainted(0, 40);
    int64_t spacing = SpacingFrom(pacer, 0);
    EXPECT_EQ(spacing, 950);
    int64_t at = spacing;
    for (int repaint = 0; repaint < 20; ++repaint) {
        pacer.Repainted(at, at + 1);
        const int64_t next = SpacingFrom(pacer, at);
        EXPECT_LE(next, spacing) << "after cheap repaint " << repaint;
        spacing = next;
        at += spacing;
    }
    EXPECT_EQ(spacing, 100);
    EXPECT_EQ(pacer.LastRepaintMs(), 1);
}

// A clock of whole ticks reads a repaint of 15 ms as 0 or 16 ms: the spacing follows what
// repaints cost on the whole, not the last reading.
TEST(Pacer, RepaintsReadAsNothingByATickClockStaySpaced) {
    Pacer pacer(1000, 1, 0, kLargeRead, 0);
    int64_t at = 0;
    for (int repaint = 0; repaint < 40; ++repaint) {
        const int64_t cost = repaint % 16 == 0 ? 0 : 16;
        pacer.Repainted(at, at + cost);
        at += SpacingFrom(pacer, at);
    }
    pacer.Repainted(at, at);
    EXPECT_GE(SpacingFrom(pacer, at), 700);
}

TEST(Pacer, TheFirstRepaintIsSpacedByTheLastRunsCost) {
    struct Case {
        int64_t lastRepaintMs;
        int64_t first; // ms from the start
    };
    // 30 ms is the program's guess before its first run.
    const Case cases[] = {{1, 100}, {5, 500}, {30, 950}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "the last run's repaint took " << c.lastRepaintMs);
        Pacer pacer(1000, c.lastRepaintMs, 5000, kLargeRead, 0);
        EXPECT_EQ(pacer.LastRepaintMs(), c.lastRepaintMs);
        EXPECT_EQ(SpacingFrom(pacer, 5000), c.first);
    }
    // A run whose repaints took 10 ms hands that on, in milliseconds whatever its clock.
    Pacer pacer(10000000, 30, 0, kLargeRead, 0);
    for (int64_t at = 0; at < 40 * 10000000; at += 10000000)
        pacer.Repainted(at, at + 100000);
    EXPECT_EQ(pacer.LastRepaintMs(), 10);
}

TEST(Pacer, CounterUnits) {
    // At 10 MHz: 20 ms is 200,000 counts, a tenth of a second 1,000,000, and a repaint of
    // 2,000,000 counts costs 200 ms and spaces the next by 950 ms.
    Pacer pacer(10000000, 1, 0, kLargeRead, 0);
    EXPECT_EQ(pacer.StepAt(199999), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(200000), Step::Pause);
    pacer.Paused(999999);
    EXPECT_EQ(pacer.StepAt(999999), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(1000000), Step::Repaint);
    pacer.Repainted(1000000, 3000000);
    pacer.Paused(1000000 + 9500000 - 1);
    EXPECT_EQ(pacer.StepAt(1000000 + 9500000 - 1), Step::Nothing);
    EXPECT_EQ(pacer.StepAt(1000000 + 9500000), Step::Repaint);
}

// The clock is read once per MiB delivered (after every read of a larger buffer), or at
// once when the tick count has moved.
TEST(Pacer, LooksAtTheClockEveryMiBOrWhenTheTickMoves) {
    struct Case {
        uint32_t bytesPerRead;
        int readsPerLook;
    };
    const Case cases[] = {
        {512, 2048}, {4096, 256},  {65536, 16},  {100000, 10},    {262144, 4},
        {300000, 3}, {1048576, 1}, {2000000, 1}, {kLargeRead, 1}, {0x7FFFFFFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytesPerRead << " bytes a read");
        Pacer pacer(1000, 1, 0, c.bytesPerRead, 77);
        std::vector<int> looks;
        for (int read = 1; read <= 3 * c.readsPerLook; ++read)
            if (pacer.LookDue(77))
                looks.push_back(read);
        EXPECT_EQ(looks,
                  (std::vector<int>{c.readsPerLook, 2 * c.readsPerLook, 3 * c.readsPerLook}));
    }

    struct TickCase {
        const char* name;
        uint32_t startTicks;
        uint32_t movedTo; // the tick count from the 10th read on
        std::vector<int> looks;
    };
    const TickCase tickCases[] = {
        {"the tick moves", 1000, 1016, {10, 266, 522}},
        {"the tick wraps", 0xFFFFFFF0u, 0, {10, 266, 522}},
        {"the tick stays at its top", 0xFFFFFFFFu, 0xFFFFFFFFu, {256, 512}},
    };
    for (const TickCase& c : tickCases) {
        SCOPED_TRACE(c.name);
        Pacer pacer(1000, 1, 0, 4096, c.startTicks);
        std::vector<int> looks;
        for (int read = 1; read <= 530; ++read)
            if (pacer.LookDue(read < 10 ? c.startTicks : c.movedTo))
                looks.push_back(read);
        EXPECT_EQ(looks, c.looks);
    }
}

// Whole runs on a fake clock, through the pacer's own sequence after each full read: how long
// an event waits at most, how far apart the repaints are, and what share of the run the
// repaints and pauses take.
struct RunCase {
    const char* name;
    uint32_t bytesPerRead;
    int64_t readNs;     // what one read takes
    int64_t tickStepMs; // how often the tick count moves
    bool counter;       // the clock is the counter (in ns), or the tick count itself
    int64_t repaintMs;
    int64_t pauseUs;
    int64_t waitAtMostMs; // what an event may wait: the spacing, and a read or a repaint
    double shareAtMost;
    int64_t firstRepaintMs = 0; // the first repaint of the run, when it costs more
    int64_t seconds = 4;        // what the run lasts
};

struct RunFigures {
    int64_t longestWaitNs = 0;   // from the end of a pause to the start of the next
    int64_t longestUnseenNs = 0; // from the end of a repaint to the end of the next
    int64_t busyNs = 0;          // in repaints and pauses
    int64_t totalNs = 0;
    int repaints = 0;
};

RunFigures SimulateRun(const RunCase& c, uint32_t startTicks, int64_t seconds) {
    int64_t now = 0; // ns since the start
    auto ticks = [&] {
        return static_cast<uint32_t>(
            startTicks + static_cast<uint32_t>(now / 1000000 / c.tickStepMs * c.tickStepMs));
    };
    // The tick count carried past its wrap, as the clock carries it without a counter.
    auto clock = [&]() -> int64_t {
        now += 100; // reading the counter
        return c.counter ? now : static_cast<int64_t>(static_cast<uint32_t>(ticks() - startTicks));
    };
    Pacer pacer(c.counter ? 1000000000 : 1000, 30, 0, c.bytesPerRead, startTicks);
    RunFigures f;
    int64_t lastPauseEnd = 0;
    int64_t lastRepaintEnd = 0;
    while (now < seconds * 1000000000) {
        now += c.readNs;
        pacer.AfterFullRead(
            ticks(), clock,
            [&] {
                f.longestWaitNs = std::max(f.longestWaitNs, now - lastPauseEnd);
                now += c.pauseUs * 1000;
                f.busyNs += c.pauseUs * 1000;
                lastPauseEnd = now;
                return true;
            },
            [&] {
                const int64_t ms =
                    f.repaints == 0 && c.firstRepaintMs ? c.firstRepaintMs : c.repaintMs;
                now += ms * 1000000;
                f.busyNs += ms * 1000000;
                f.longestUnseenNs = std::max(f.longestUnseenNs, now - lastRepaintEnd);
                lastRepaintEnd = now;
                ++f.repaints;
            });
    }
    f.totalNs = now;
    return f;
}

TEST(Pacer, RunsAnswerEventsWithinTheSpacingAndShowProgressEverySecond) {
    // Costs measured under Wine: a cached 4 KiB read 850 ns, a repaint 5 ms, a look at the
    // queue that finds nothing 15-60 us; the tick count moves every 16 ms there and on
    // Windows. An event waits at most the 20 ms between pauses and the read under way when
    // they are due, or the repaint under way.
    // clang-format off
    const RunCase cases[] = {
        {"4 KiB cached",                4096,       850,      16, true,  5,  60, 21, 0.015},
        {"16 MiB cached",               kLargeRead, 1600000,  16, true,  5,  60, 22, 0.015},
        {"512-byte clusters",           512,        300,      16, true,  5,  60, 21, 0.015},
        // The tick moves every fourth read: the look comes with the read that ends past the
        // pause's time, not at the next tick.
        {"4 KiB from a slow medium",    4096,       4000000,  16, true,  5,  60, 25, 0.015},
        {"16 MiB from a slow medium",   kLargeRead, 16000000, 16, true,  5,  60, 37, 0.015},
        {"a tick count of 1 ms",        4096,       850,      1,  true,  5,  60, 21, 0.015},
        // A clock of 16 ms steps reads 20 ms as 32. Long enough for a guess that zero
        // readings wore down to show.
        {"no counter: the tick clock",  4096,       850,      16, false, 5,  60, 33, 0.015, 0, 10},
        {"cheap repaints",              4096,       850,      16, true,  1,  60, 21, 0.015},
        // The first repaint of a program's window costs most: it delays events no more than
        // itself, and the next repaints are spaced by what they cost.
        {"a slow first repaint",        4096,       850,      16, true,  5,  60, 31, 0.015, 30},
        // Past 9.5 ms, once a second wins over the share.
        {"a repaint of 40 ms",          4096,       850,      16, true,  40, 60, 41, 0.045},
    };
    // clang-format on
    for (const RunCase& c : cases) {
        for (const uint32_t startTicks : {5000u, 0xFFFFFFFFu - 1500u}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", ticks from " << startTicks);
            const RunFigures f = SimulateRun(c, startTicks, c.seconds);
            EXPECT_LE(f.longestWaitNs, c.waitAtMostMs * 1000000)
                << "an event waited " << f.longestWaitNs / 1000 << " us";
            EXPECT_LE(f.longestUnseenNs, 1000000000) << "the log stood still for over a second";
            EXPECT_GE(f.repaints, 4);
            const double share = static_cast<double>(f.busyNs) / static_cast<double>(f.totalNs);
            EXPECT_LE(share, c.shareAtMost);
        }
    }
}

} // namespace
} // namespace corvale
