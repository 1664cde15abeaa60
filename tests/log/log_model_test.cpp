#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

// Figures written so that each is told apart from its neighbours: counts in brackets,
// milliseconds with a unit. Counts how often a count was formatted.
struct MarkedNumbers final : LogNumbers {
    int counts = 0;
    std::wstring Count(uint64_t value) override {
        ++counts;
        return L"<" + std::to_wstring(value) + L">";
    }
    std::wstring Elapsed(double ms) override {
        return std::to_wstring(static_cast<long long>(ms)) + L"ms";
    }
};

// One line as a run writes it, and the same line as the composition of each line gives it.
struct Expected {
    enum Kind { Path, Size, Read, Zero, Short, Failure, Elapsed };
    Expected(Kind k, uint64_t first = 0, uint64_t second = 0, std::wstring words = {},
             CodeLabel which = CodeLabel::Long)
        : kind(k), a(first), b(second), text(std::move(words)), label(which) {}
    Kind kind;
    uint64_t a, b;
    std::wstring text;
    CodeLabel label;
};

// A run's path and size lines come as one: the path waits for the size that follows it.
void Add(LogModel& log, const Expected& e, std::wstring& path) {
    switch (e.kind) {
    case Expected::Path:
        path = e.text;
        break;
    case Expected::Size:
        log.BeginRun(path, e.a, 4096);
        break;
    case Expected::Read:
        log.AddRead(static_cast<int32_t>(e.a), static_cast<uint32_t>(e.b));
        break;
    case Expected::Zero:
        log.AddZeroRead(static_cast<int32_t>(e.a));
        break;
    case Expected::Short:
        log.AddShortRead(e.a, e.b);
        break;
    case Expected::Failure:
        log.AddFailure(e.label, static_cast<uint32_t>(e.a), e.text);
        break;
    case Expected::Elapsed:
        log.EndRun(static_cast<double>(e.a), static_cast<double>(e.a) / 1000, 0, 0);
        break;
    }
}

// The records that hold the log's lines, as the lines find them.
size_t RecordsOf(const LogModel& log) {
    size_t records = 0;
    const LogModel::Record* last = nullptr;
    for (uint64_t i = 0; i < log.Count(); ++i) {
        const LogModel::Record* record = &log.RecordOf(i);
        records += record != last;
        last = record;
    }
    return records;
}

void AddAll(LogModel& log, const std::vector<Expected>& lines) {
    std::wstring path;
    for (const Expected& e : lines)
        Add(log, e, path);
}

// The lines as the user reads them, their figures marked as MarkedNumbers writes them.
std::wstring PathLine(const std::wstring& path) {
    return L"File: " + path;
}
std::wstring ReadLine(uint64_t number, uint64_t bytes) {
    return L"Read " + std::to_wstring(number) + L". <" + std::to_wstring(bytes) + L"> bytes";
}
std::wstring ElapsedLine(uint64_t ms) {
    return L"Elapsed: " + std::to_wstring(ms) + L"ms ms";
}

std::wstring Compose(const Expected& e) {
    switch (e.kind) {
    case Expected::Path:
        return PathLine(e.text);
    case Expected::Size:
        return L"Size: <" + std::to_wstring(e.a) + L"> bytes";
    case Expected::Read:
        return ReadLine(e.a, e.b);
    case Expected::Zero:
        return L"Read " + std::to_wstring(e.a) + L". No bytes before the end of the file";
    case Expected::Short:
        return L"Short read: <" + std::to_wstring(e.a) + L"> of <" + std::to_wstring(e.b) +
               L"> bytes";
    case Expected::Failure:
        return std::wstring(L"\t") + (e.label == CodeLabel::Long ? L"OS error " : L" error ") +
               std::to_wstring(e.a) + L" - " + e.text;
    case Expected::Elapsed:
        return ElapsedLine(e.a);
    }
    return std::wstring();
}

// Three runs and a failed open, as a user's session leaves them in the log: a file that
// shrank under the first run, an open refused by the directory search, a run whose reads
// failed, and a run that read a file that was emptied.
std::vector<Expected> Session() {
    std::vector<Expected> s;
    s.push_back({Expected::Path, 0, 0, L"Z:\\data\\first.bin"});
    s.push_back({Expected::Size, 20480});
    for (uint64_t i = 1; i <= 4; ++i)
        s.push_back({Expected::Read, i, 4096});
    s.push_back({Expected::Read, 5, 2048});
    s.push_back({Expected::Short, 18432, 20480});
    s.push_back({Expected::Elapsed, 153});
    s.push_back({Expected::Failure, 5, 0, L"Access denied.", CodeLabel::Short});
    s.push_back({Expected::Path, 0, 0, L"Z:\\data\\second.bin"});
    s.push_back({Expected::Size, 8192});
    // Same byte count as the first run's reads, numbered from 1 again: a range of its own.
    s.push_back({Expected::Read, 1, 4096});
    s.push_back({Expected::Failure, 21, 0, L"The device is not ready."});
    s.push_back({Expected::Elapsed, 0});
    s.push_back({Expected::Path, 0, 0, L"Z:\\data\\third.bin"});
    s.push_back({Expected::Size, 1ull << 40});
    s.push_back({Expected::Read, 1, 65536});
    s.push_back({Expected::Read, 2, 4096});
    s.push_back({Expected::Read, 3, 65536});
    s.push_back({Expected::Zero, 4});
    s.push_back({Expected::Elapsed, 4294967296});
    return s;
}

TEST(LogModel, EveryLineReadsAsTheRunComposedIt) {
    const Texts& t = testing::ProgramTexts();
    const std::vector<Expected> session = Session();
    LogModel log;
    AddAll(log, session);
    ASSERT_EQ(log.Count(), session.size());

    MarkedNumbers numbers;
    LogText text(log, t, numbers);
    // In order, backwards and jumping about, as drawing and readers from outside ask.
    for (size_t i = 0; i < session.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.LineText(i), Compose(session[i]));
    }
    for (size_t i = session.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.LineText(i), Compose(session[i]));
    }
    for (size_t i : {size_t{17}, size_t{2}, size_t{19}, size_t{0}, size_t{12}, size_t{6}}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.LineText(i), Compose(session[i]));
    }
}

// One composer for every line in turn, as the list and a save use it: nothing of a long line
// may stay behind in the next, and the largest read number and code are written whole.
TEST(LogModel, LinesAtTheirEdgesLeaveNothingBehind) {
    const Texts& t = testing::ProgramTexts();
    const std::wstring longPath = L"C:\\" + std::wstring(1000, L'd') + L"\\file.bin";
    LogModel log;
    log.BeginRun(longPath, 8192, 4096);
    log.AddRead(2147483647, 1);
    log.AddFailure(CodeLabel::Long, 0, t.txtNoSystemText);
    log.AddFailure(CodeLabel::Short, 4294967295u, L"x");
    log.BeginRun(L"a", 0, 4096);
    MarkedNumbers numbers;
    LogText text(log, t, numbers);
    const std::vector<std::wstring> expected = {
        PathLine(longPath),         L"Size: <8192> bytes",
        ReadLine(2147483647, 1),    L"\tOS error 0 - " + t.txtNoSystemText,
        L"\t error 4294967295 - x", PathLine(L"a"),
        L"Size: <0> bytes",
    };
    ASSERT_EQ(text.LineCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text.LineText(i), expected[i]) << "line " << i;
}

TEST(LogModel, RangesSplitWhereTheByteCountOrTheNumberingChanges) {
    const std::vector<Expected> session = Session();
    LogModel log;
    AddAll(log, session);
    // first run: path, size, reads 1-4 of 4096, read 5 of 2048, short, elapsed (6 records);
    // the refused open (1); second run: path, size, read 1, failure, elapsed (5);
    // third: path, size, three reads of changing counts, zero, elapsed (7)
    EXPECT_EQ(RecordsOf(log), 19u);
    const LogModel::Record& reads = log.RecordOf(2);
    EXPECT_EQ(reads.kind, LogModel::Kind::Reads);
    EXPECT_EQ(reads.lines, 4u);
    EXPECT_EQ(&log.RecordOf(5), &reads);
    EXPECT_NE(&log.RecordOf(6), &reads);
    EXPECT_EQ(log.RecordOf(6).lines, 1u);
    // The second run's read 1 of 4096 follows lines that are not reads.
    EXPECT_EQ(log.RecordOf(12).kind, LogModel::Kind::Reads);
    EXPECT_EQ(log.RecordOf(12).number, 1);
    EXPECT_EQ(log.RecordOf(12).lines, 1u);

    // Reads whose numbers do not follow on are not one range, even side by side.
    const Texts& t = testing::ProgramTexts();
    LogModel gaps;
    gaps.AddRead(1, 4096);
    gaps.AddRead(2, 4096);
    gaps.AddRead(7, 4096);
    gaps.AddRead(8, 4096);
    EXPECT_EQ(RecordsOf(gaps), 2u);
    MarkedNumbers numbers;
    LogText text(gaps, t, numbers);
    EXPECT_EQ(text.LineText(1), ReadLine(2, 4096));
    EXPECT_EQ(text.LineText(2), ReadLine(7, 4096));
    EXPECT_EQ(text.LineText(3), ReadLine(8, 4096));
}

TEST(LogModel, AMillionEqualReadsTakeOneRecord) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    log.BeginRun(L"Z:\\big.bin", 4096ull * 1000000 + 100, 4096);
    for (int32_t i = 1; i <= 1000000; ++i)
        log.AddRead(i, 4096);
    log.AddRead(1000001, 100);
    log.EndRun(812, 0.8125, 1000002, 4096ull * 1000000 + 100);
    EXPECT_EQ(log.Count(), 1000004u);
    EXPECT_EQ(RecordsOf(log), 5u);

    MarkedNumbers numbers;
    LogText text(log, t, numbers);
    EXPECT_EQ(text.LineText(2), ReadLine(1, 4096));
    EXPECT_EQ(text.LineText(500001), ReadLine(500000, 4096));
    EXPECT_EQ(text.LineText(1000001), ReadLine(1000000, 4096));
    EXPECT_EQ(text.LineText(1000002), ReadLine(1000001, 100));
    EXPECT_EQ(text.LineText(1000003), ElapsedLine(812));
    // A screenful of reads formats its byte count once.
    const int before = numbers.counts;
    for (uint64_t i = 700000; i < 700020; ++i)
        text.LineText(i);
    EXPECT_LE(numbers.counts - before, 1);
}

TEST(LogModel, ALineBeyondWhatTheListCanCountIsAFaultNotALoss) {
    const Texts& t = testing::ProgramTexts();
    // A run's path and size lines arrive together.
    const std::vector<Expected> kinds = {
        {Expected::Size, 1},   {Expected::Read, 1, 4096}, {Expected::Read, 2, 4096},
        {Expected::Zero, 3},   {Expected::Short, 1, 2},   {Expected::Failure, 21, 0, L"No."},
        {Expected::Elapsed, 9}};
    // Each kind of line, arriving when the log is full.
    for (const Expected& last : kinds) {
        SCOPED_TRACE(static_cast<int>(last.kind));
        LogModel log(3);
        log.BeginRun(L"Z:\\y.bin", 8192, 4096);
        log.AddRead(1, 4096);
        try {
            std::wstring path = L"Z:\\x.bin";
            Add(log, last, path);
            ADD_FAILURE() << "a fourth line went into a log of three";
        } catch (const RunTimeFault& fault) {
            EXPECT_EQ(fault.Number(), kFaultOutOfMemory);
        }
        // What was stored stays as it was.
        EXPECT_EQ(log.Count(), 3u);
        MarkedNumbers numbers;
        LogText text(log, t, numbers);
        EXPECT_EQ(text.LineText(0), PathLine(L"Z:\\y.bin"));
        EXPECT_EQ(text.LineText(2), ReadLine(1, 4096));
    }
}

// A read that finds the log full: fault 6 when its number lies past what a log holding only
// its own run could take (the count is then one or two reads from its overflow), fault 7
// when earlier lines took the room.
TEST(LogModel, AFullLogGivesTheReadCountsOverflowOnlyForTheCountsLastReads) {
    struct Case {
        int32_t number;
        int fault;
    };
    const Case cases[] = {
        {1, kFaultOutOfMemory},          {5, kFaultOutOfMemory},
        {2147483645, kFaultOutOfMemory}, // its line still fits after the path and size lines
        {2147483646, kFaultOverflow},    {2147483647, kFaultOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(FaultOfFullLog(c.number), c.fault);
        // The log raises it for a read line and an empty read's line alike: full with a run
        // whose reads continue up to this one.
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(empty ? "empty read" : "read");
            LogModel log(3);
            log.BeginRun(L"Z:\\y.bin", 8192, 4096);
            log.AddRead(c.number - 1, 4096);
            try {
                if (empty)
                    log.AddZeroRead(c.number);
                else
                    log.AddRead(c.number, 4096);
                ADD_FAILURE() << "a fourth line went into a log of three";
            } catch (const RunTimeFault& fault) {
                EXPECT_EQ(fault.Number(), c.fault);
            }
            EXPECT_EQ(log.Count(), 3u);
        }
    }
}

} // namespace
} // namespace corvale
