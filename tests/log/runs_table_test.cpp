#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors/fault.h"
#include "lines_out/lines_writer.h"
#include "log/log_keys.h"
#include "log/log_model.h"
#include "log/runs_table.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

// Counts in brackets, so that a count the log formats is told from a plain number of the
// table; milliseconds as whole numbers, as the program's pattern writes them.
struct MarkedNumbers final : LogNumbers {
    std::wstring Count(uint64_t value) override { return L"<" + std::to_wstring(value) + L">"; }
    std::wstring Elapsed(double ms) override { return std::to_wstring(static_cast<long long>(ms)); }
};

// A session with a run of each ending, a failed open between them, and a path that holds a
// tab. The rows a table of it must give, with "#" where the rate's decimal separator goes.
struct Session : ::testing::Test {
    void SetUp() override {
        // Read to the end: 100 full reads and the silent one that found the end.
        log.BeginRun(L"Z:\\data\\first.bin", 104857600, 1048576);
        for (int32_t n = 1; n <= 100; ++n)
            log.AddRead(n, 1048576);
        log.EndRun(100, 0.1004, 101, 104857600);
        rows.push_back(L"1\tZ:\\data\\first.bin\t104857600\t1048576\t101\t100\t1044#40\t"
                       L"Read to the end");

        // An open refused by the folder search: a line of the log, no run.
        log.AddFailure(CodeLabel::Short, 5, L"Access denied.");

        // A read that failed, in under a millisecond: no rate.
        log.BeginRun(L"Z:\\data\\second.bin", 8192, 4096);
        log.AddRead(1, 4096);
        log.AddFailure(CodeLabel::Long, 21, L"The device is not ready.");
        log.EndRun(0, 0.0004, 2, 4096);
        rows.push_back(L"2\tZ:\\data\\second.bin\t8192\t4096\t2\t0\t\t"
                       L"Read failed: OS error 21 - The device is not ready.");

        // A file that shrank under the run: the short read's line, its figures as the log
        // writes them. The tab in the name would split the row: a blank stands for it.
        log.BeginRun(L"Z:\\tab\there.bin", 12288, 4096);
        log.AddRead(1, 4096);
        log.AddRead(2, 4096);
        log.AddRead(3, 1808);
        log.AddShortRead(10000, 12288);
        log.EndRun(2, 0.0025, 3, 10000);
        rows.push_back(L"3\tZ:\\tab here.bin\t12288\t4096\t3\t2\t4#00\t"
                       L"Short read: <10000> of <12288> bytes");

        // The count's overflow cut the run short: no elapsed line, no figure, no rate; its
        // calls and bytes as its lines show them.
        log.BeginRun(L"Z:\\data\\fourth.bin", uint64_t{1} << 40, 65536);
        for (int32_t n = 1; n <= 3; ++n)
            log.AddRead(n, 65536);
        log.CutRun(RunTimeFault(kFaultOverflow));
        rows.push_back(L"4\tZ:\\data\\fourth.bin\t1099511627776\t65536\t3\t\t\t"
                       L"Run-time error 6. Overflow");

        // An empty read before the end.
        log.BeginRun(L"Z:\\data\\fifth.bin", 12288, 4096);
        log.AddRead(1, 4096);
        log.AddZeroRead(2);
        log.EndRun(1, 0.0015, 2, 4096);
        rows.push_back(L"5\tZ:\\data\\fifth.bin\t12288\t4096\t2\t1\t2#73\t"
                       L"Read 2. No bytes before the end of the file");

        // An empty file: one call, nothing delivered.
        log.BeginRun(L"Z:\\empty", 0, 4096);
        log.EndRun(0, 0.00002, 1, 0);
        rows.push_back(L"6\tZ:\\empty\t0\t4096\t1\t0\t\tRead to the end");

        // No memory for a line: the fault that has no number in its report has one here. A
        // failure line before it counts its call.
        log.BeginRun(L"Z:\\data\\seventh.bin", 8192, 4096);
        log.AddRead(1, 4096);
        log.AddFailure(CodeLabel::Long, 23, L"Data error.");
        log.CutRun(RunTimeFault(kFaultOutOfMemory));
        rows.push_back(L"7\tZ:\\data\\seventh.bin\t8192\t4096\t2\t\t\t"
                       L"Run-time error 7. Out of memory: the buffer cannot be allocated.");

        // A fault of its own words, a line break among them.
        log.BeginRun(L"Z:\\data\\eighth.bin", 4096, 4096);
        log.CutRun(RunTimeFault(28, L"Stack\r\nexhausted"));
        rows.push_back(L"8\tZ:\\data\\eighth.bin\t4096\t4096\t0\t\t\tRun-time error 28. "
                       L"Stack  exhausted");
    }

    static std::wstring With(std::wstring row, const std::wstring& separator) {
        const size_t at = row.find(L'#');
        if (at != std::wstring::npos)
            row.replace(at, 1, separator);
        return row;
    }

    LogModel log;
    std::vector<std::wstring> rows;
};

// The user's decimal separator in the rates, unless it would split a row or end it: then the
// table's own point.
TEST_F(Session, TableHasTheHeaderThenARowPerRunWithTheDecimalSeparatorThatKeepsItsColumns) {
    const Texts& t = testing::ProgramTexts();
    struct Case {
        const wchar_t* user;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L".", L"."},    {L",", L","}, {L"\t", L"."},  {L"\r", L"."},   {L"\n", L"."},
        {L"\r\n", L"."}, {L"", L"."},  {L",\t", L"."}, {L" \n ", L"."}, {L"::", L"::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "separator of " << std::wstring(c.user).size() << " characters, the first "
                     << (*c.user ? static_cast<int>(*c.user) : -1));
        MarkedNumbers numbers;
        RunsTable table(log, t, numbers, c.user);
        ASSERT_EQ(table.LineCount(), rows.size() + 1);
        EXPECT_EQ(table.LineText(0), L"Run\tFile\tFile size (bytes)\tBuffer size (bytes)\tRead "
                                     L"calls\tElapsed (ms)\tMB/s (1 MB = 1000000 bytes)\tEnded");
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(table.LineText(i + 1), With(rows[i], c.shown));
        }
    }
}

TEST_F(Session, EveryRowHasEightColumnsAndTheTextEndsEachWithCrLf) {
    const Texts& t = testing::ProgramTexts();
    for (const wchar_t* separator : {L".", L"\t", L"\r\n"}) {
        SCOPED_TRACE(std::wstring(separator).size());
        MarkedNumbers numbers;
        RunsTable table(log, t, numbers, separator);
        std::wstring text(static_cast<size_t>(LinesTextLength(table, UINT64_MAX, t)) + 1, L'?');
        ASSERT_TRUE(WriteLinesText(table, text.data(), text.size(), t));
        text.pop_back();
        size_t rowsSeen = 0;
        for (size_t start = 0; start < text.size();) {
            const size_t end = text.find(L"\r\n", start);
            ASSERT_NE(end, std::wstring::npos) << "a row without its line end";
            const std::wstring row = text.substr(start, end - start);
            EXPECT_EQ(std::count(row.begin(), row.end(), L'\t'), 7) << "row " << rowsSeen;
            EXPECT_EQ(row.find(L'\r'), std::wstring::npos);
            EXPECT_EQ(row.find(L'\n'), std::wstring::npos);
            ++rowsSeen;
            start = end + 2;
        }
        EXPECT_EQ(rowsSeen, rows.size() + 1);
    }
}

// The rate: bytes over the clock's own seconds, in megabytes of 10^6 bytes, to the nearest
// hundredth, its digits plain.
TEST(RunsTableRate, MegabytesOfTenToTheSixARoundedToTwoDecimals) {
    testing::ProgramTexts(); // the digits come from the character table
    struct Case {
        uint64_t bytes;
        double seconds;
        const wchar_t* separator;
        const wchar_t* rate;
    };
    const Case cases[] = {
        {1048576, 1.0, L".", L"1.05"},          // a mebibyte is 1.048576 megabytes
        {1044999, 1.0, L".", L"1.04"},          // down below the half
        {1045001, 1.0, L".", L"1.05"},          // up above it
        {999999999, 1.0, L".", L"1000.00"},     // up into the next whole number
        {1, 1.0, L".", L"0.00"},                // a trickle
        {60000, 1.0, L".", L"0.06"},            // a single leading zero among the decimals
        {5000000, 2.0, L",", L"2,50"},          // the decimal comma
        {10000, 0.001, L".", L"10.00"},         // the shortest span with a rate
        {4294967296, 0.8125, L",", L"5286,11"}, // 4 GiB in 812 ms as the clock read them
        {uint64_t{1} << 40, 0.001, L".", L"1099511627.78"},
        {1000000, 1.0, L" dec ", L"1 dec 00"}, // a separator of more than one character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " bytes in " << c.seconds << " s");
        std::wstring out = L"|";
        AppendRate(out, c.bytes, c.seconds, c.separator);
        EXPECT_EQ(out, L"|" + std::wstring(c.rate));
    }
}

// The rate is the clock's, not the rounded milliseconds': 1.9 ms shown as 1 would give
// nearly twice the rate.
TEST(RunsTableRate, ComesFromTheClocksReadingNotTheRoundedMilliseconds) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    log.BeginRun(L"Z:\\a", 1000000, 1000000);
    log.AddRead(1, 1000000);
    log.EndRun(1, 0.0019, 2, 1000000);
    MarkedNumbers numbers;
    RunsTable table(log, t, numbers, L".");
    const std::wstring row = table.LineText(1);
    EXPECT_NE(row.find(L"\t1\t526.32\t"), std::wstring::npos) << row;
}

TEST(RunsTableRows, NumberedInOrderAfterManyRuns) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    constexpr int kRuns = 150;
    for (int n = 1; n <= kRuns; ++n) {
        log.BeginRun(L"Z:\\run" + std::to_wstring(n), 4096, 4096);
        log.AddRead(1, 4096);
        log.EndRun(n, n / 1000.0, 2, 4096);
    }
    MarkedNumbers numbers;
    RunsTable table(log, t, numbers, L".");
    ASSERT_EQ(table.LineCount(), uint64_t{kRuns} + 1);
    for (int n = 1; n <= kRuns; ++n) {
        SCOPED_TRACE(n);
        const std::wstring row = table.LineText(static_cast<uint64_t>(n));
        EXPECT_EQ(row.rfind(std::to_wstring(n) + L"\tZ:\\run" + std::to_wstring(n) + L"\t", 0), 0u)
            << row;
    }
}

// A run's path and size lines go in together, or neither does.
TEST(RunsTableRows, ARunBegunInAFullLogLeavesNoHalfOfItself) {
    LogModel log(3);
    log.AddFailure(CodeLabel::Short, 5, L"Access denied.");
    log.AddFailure(CodeLabel::Short, 5, L"Access denied.");
    try {
        log.BeginRun(L"Z:\\a", 1, 4096);
        ADD_FAILURE() << "two lines went into a log with room for one";
    } catch (const RunTimeFault& fault) {
        EXPECT_EQ(fault.Number(), kFaultOutOfMemory);
    }
    EXPECT_EQ(log.Count(), 2u);
    EXPECT_EQ(log.RunCount(), 0u);
}

// Ctrl+Up and Ctrl+Down: from any line to the end of the run before or after it, never past
// the first or the last run.
TEST_F(Session, RunEndsToSelectFromEveryKindOfLine) {
    // Lines: run 1 is 0-102 (its elapsed line 102), the failed open 103, run 2 104-108, run 3
    // 109-115, run 4 (cut) 116-120, run 5 121-125, run 6 126-128, run 7 (cut) 129-132, run 8
    // (cut) 133-134.
    ASSERT_EQ(log.Count(), 135u);
    struct Case {
        const char* what;
        std::optional<uint64_t> selected;
        bool previous;
        std::optional<uint64_t> target;
    };
    const Case cases[] = {
        {"down from nothing selected", std::nullopt, false, 102},
        {"up from nothing selected", std::nullopt, true, 134},
        {"down from the first line", 0, false, 102},
        {"up from inside the first run", 50, true, std::nullopt},
        {"up from the first run's end", 102, true, std::nullopt},
        {"down from the first run's end", 102, false, 108},
        {"down from the failed open", 103, false, 108},
        {"up from the failed open", 103, true, 102},
        {"up from inside a run", 111, true, 108},
        {"down from inside a run", 111, false, 115},
        {"down to a run cut short: its last line", 115, false, 120},
        {"up from the last run's end", 134, true, 132},
        {"down from the last run's end", 134, false, std::nullopt},
        {"down from inside the last run", 133, false, 134},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunEndToSelect(log, c.selected, c.previous), c.target);
    }
}

} // namespace
} // namespace corvale
