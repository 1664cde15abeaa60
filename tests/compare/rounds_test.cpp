#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "compare/rounds.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "tests/support/test_texts.h"

namespace corvale {

void PrintTo(const RoundRun& run, std::ostream* out) {
    *out << run.bufferSize << " in round " << run.round;
}

namespace {

struct OrderCase {
    const char* name;
    std::vector<int32_t> sizes;
    int rounds;
    std::vector<RoundRun> runs;
};

// Every size once, smallest first, then the next round; a size given twice is read once a
// round, whatever order the sizes come in.
TEST(RoundsOrder, EverySizeOnceSmallestFirstThenTheNextRound) {
    const std::vector<OrderCase> cases = {
        {"three sizes, three rounds",
         {65536, 4096, 1048576},
         3,
         {{4096, 1},
          {65536, 1},
          {1048576, 1},
          {4096, 2},
          {65536, 2},
          {1048576, 2},
          {4096, 3},
          {65536, 3},
          {1048576, 3}}},
        {"two rounds", {512, 1}, 2, {{1, 1}, {512, 1}, {1, 2}, {512, 2}}},
        {"one round", {8192, 4096}, 1, {{4096, 1}, {8192, 1}}},
        {"a size given twice", {4096, 512, 4096}, 2, {{512, 1}, {4096, 1}, {512, 2}, {4096, 2}}},
        {"one size", {1048576}, 3, {{1048576, 1}, {1048576, 2}, {1048576, 3}}},
        {"no size", {}, 3, {}},
        {"no round", {4096}, 0, {}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundsOrder(c.sizes, c.rounds), c.runs);
    }
}

TEST(RoundsOrder, TwentyRoundsOfManySizes) {
    const std::vector<int32_t> sizes = {1048576, 1, 4096, 65536, 512, 16777216};
    const std::vector<RoundRun> runs = RoundsOrder(sizes, kMostRounds);
    ASSERT_EQ(runs.size(), sizes.size() * kMostRounds);
    for (size_t i = 1; i < runs.size(); ++i) {
        const RoundRun& before = runs[i - 1];
        const RoundRun& run = runs[i];
        // Within a round the sizes rise; a new round starts again at the smallest.
        if (run.round == before.round)
            EXPECT_LT(before.bufferSize, run.bufferSize) << i;
        else
            EXPECT_EQ(run, (RoundRun{1, before.round + 1})) << i;
    }
}

// The log's runs of two files; the sizes a sequence reads are those the comparison shows for
// the file asked for.
TEST(SizesShownFor, TheRowsOfThatFileAlone) {
    LogModel log;
    auto run = [&log](const wchar_t* path, int32_t size) {
        log.BeginRun(path, 1000000, size);
        log.AddRead(1, 1000000);
        log.EndRun(100, 0.1, 1, 1000000);
    };
    run(L"C:\\a.bin", 65536);
    run(L"C:\\b.bin", 512);
    run(L"C:\\a.bin", 4096);
    run(L"C:\\a.bin", 65536);
    const Comparison c = CompareRuns(log, 0);
    EXPECT_EQ(SizesShownFor(c, L"C:\\a.bin"), (std::vector<int32_t>{4096, 65536}));
    EXPECT_EQ(SizesShownFor(c, L"C:\\b.bin"), (std::vector<int32_t>{512}));
    EXPECT_TRUE(SizesShownFor(c, L"C:\\c.bin").empty());
}

// Stands in for the locale's parser (en-US rules): digits with an optional fraction.
std::optional<double> ParsePlainNumber(const std::wstring& s) {
    if (s.empty())
        return std::nullopt;
    size_t used = 0;
    try {
        const double value = std::stod(std::string(s.begin(), s.end()), &used);
        if (used != s.size())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

struct CountCase {
    const wchar_t* text;
    bool accepted;
    int count;
};

// A refused entry puts the count back to its first value, whatever it held before.
TEST(RoundsCount, WholeNumbersFromOneToTwenty) {
    // The blanks trimmed are the character table's.
    testing::ProgramTexts();
    const CountCase cases[] = {
        {L"1", true, 1},    {L"3", true, 3},    {L"20", true, 20},
        {L" 7 ", true, 7},  {L"2.0", true, 2},  {L"0", false, kRoundsAtFirst},
        {L"21", false, 3},  {L"-2", false, 3},  {L"2.5", false, 3},
        {L"", false, 3},    {L"   ", false, 3}, {L"abc", false, 3},
        {L"1e9", false, 3}, {L"inf", false, 3}, {L"nan", false, 3},
        {L"4x", false, 3},  {L"1e1", true, 10}, {L"19.999", false, 3},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        const RoundsCount checked = CheckRoundsCount(c.text, ParsePlainNumber);
        EXPECT_EQ(checked.accepted, c.accepted);
        EXPECT_EQ(checked.count, c.count);
    }
}

TEST(RoundsCount, TheRefusalSaysTheBoundsAndTheFirstValue) {
    const Texts& t = testing::ProgramTexts();
    for (const int figure : {kFewestRounds, kMostRounds, kRoundsAtFirst})
        EXPECT_NE(t.txtBadRounds.find(std::to_wstring(figure)), std::wstring::npos) << figure;
}

// A sequence walked run by run: where it stands, and what is left once it has ended.
TEST(RoundsSequence, ReadToTheEndEveryRunIsRead) {
    RoundsSequence sequence({65536, 4096}, 2);
    ASSERT_EQ(sequence.Total(), 4u);
    const std::vector<RoundRun> expected = {{4096, 1}, {65536, 1}, {4096, 2}, {65536, 2}};
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_FALSE(sequence.Ended());
        EXPECT_EQ(sequence.NextNumber(), i + 1);
        EXPECT_EQ(sequence.Next(), expected[i]);
        sequence.RunEnded(true);
    }
    EXPECT_TRUE(sequence.Ended());
    EXPECT_TRUE(sequence.NotRead().empty());
}

struct StopCase {
    const char* name;
    size_t failedRun; // counted from 1
    std::vector<RoundRun> notRead;
};

// A run that does not read to the end ends the sequence: it and the runs after it were not
// read.
TEST(RoundsSequence, ARunNotReadToTheEndEndsIt) {
    const StopCase cases[] = {
        {"the first",
         1,
         {{4096, 1}, {65536, 1}, {1048576, 1}, {4096, 2}, {65536, 2}, {1048576, 2}}},
        {"the third", 3, {{1048576, 1}, {4096, 2}, {65536, 2}, {1048576, 2}}},
        {"the fourth", 4, {{4096, 2}, {65536, 2}, {1048576, 2}}},
        {"the last", 6, {{1048576, 2}}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        RoundsSequence sequence({4096, 65536, 1048576}, 2);
        for (size_t number = 1; number < c.failedRun; ++number)
            sequence.RunEnded(true);
        ASSERT_FALSE(sequence.Ended());
        EXPECT_EQ(sequence.NextNumber(), c.failedRun);
        sequence.RunEnded(false);
        EXPECT_TRUE(sequence.Ended());
        EXPECT_EQ(sequence.NotRead(), c.notRead);
        // Nothing more is counted once it has ended.
        sequence.RunEnded(true);
        EXPECT_EQ(sequence.NotRead(), c.notRead);
    }
}

// What lets a sequence go on: a run was made since, and it read to the end. The last run's
// file is what it reads again.
TEST(RoundsSequence, ALastRunReadToTheEndLetsItGoOn) {
    LogModel log;
    EXPECT_FALSE(LastRunPath(log));
    EXPECT_FALSE(ReadToTheEndSince(log, 0)) << "no run made";
    log.BeginRun(L"C:\\a.bin", 1000, 512);
    log.AddRead(1, 512);
    log.AddRead(2, 488);
    log.EndRun(1, 0.001, 3, 1000);
    EXPECT_TRUE(ReadToTheEndSince(log, 0));
    EXPECT_FALSE(ReadToTheEndSince(log, 1)) << "no run made since";
    EXPECT_EQ(LastRunPath(log), std::wstring(L"C:\\a.bin"));

    log.BeginRun(L"C:\\b.bin", 1000, 512);
    log.AddRead(1, 512);
    log.AddFailure(CodeLabel::Long, 21, L"The device is not ready.");
    log.EndRun(1, 0.001, 2, 512);
    EXPECT_FALSE(ReadToTheEndSince(log, 1)) << "a failed read";
    EXPECT_EQ(LastRunPath(log), std::wstring(L"C:\\b.bin"));

    log.BeginRun(L"C:\\b.bin", 1000, 512);
    log.AddRead(1, 512);
    log.AddShortRead(512, 1000);
    log.EndRun(1, 0.001, 2, 512);
    EXPECT_FALSE(ReadToTheEndSince(log, 2)) << "a short read";

    log.BeginRun(L"C:\\b.bin", 1000, 512);
    log.AddRead(1, 512);
    EXPECT_FALSE(ReadToTheEndSince(log, 3)) << "still open";
    log.CutRun(RunTimeFault(kFaultOutOfMemory));
    EXPECT_FALSE(ReadToTheEndSince(log, 3)) << "cut short by a fault";
}

// The line that says what was not read is the log's own line, whole.
TEST(RoundsSequence, TheLineOfRunsNotReadIsALogLine) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    log.AddNote(L"Not read: everything.");
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.RecordOf(0).kind, LogModel::Kind::Note);
    struct Numbers final : LogNumbers {
        std::wstring Count(uint64_t value) override { return std::to_wstring(value); }
        std::wstring Elapsed(double ms) override { return std::to_wstring(ms); }
    } numbers;
    LogText text(log, t, numbers);
    EXPECT_EQ(text.LineText(0), L"Not read: everything.");
}

struct PlainNumbers final : CompareNumbers {
    std::wstring Rate(double rate) override { return std::to_wstring(rate); }
    std::wstring Count(uint64_t value) override { return L"<" + std::to_wstring(value) + L">"; }
};

TEST(RoundsTexts, TheNextRunAndTheRunsNotRead) {
    const Texts& t = testing::ProgramTexts();
    PlainNumbers numbers;
    EXPECT_EQ(NextRunText(4, 9, t, numbers), t.txtNextRunHead + L"<4>" + t.txtNextRunOf + L"<9>");

    // Each size once, smallest first, its first and last round; one round is said as one.
    const std::wstring line =
        NotReadLine({{65536, 2}, {1048576, 2}, {4096, 3}, {65536, 3}, {1048576, 3}}, t, numbers);
    EXPECT_EQ(line, t.txtNotReadHead + L"<4096>" + t.txtNotReadRound + L"<3>" +
                        t.txtNotReadSizeSeparator + L"<65536>" + t.txtNotReadRounds + L"<2>" +
                        t.txtNotReadRoundsTo + L"<3>" + t.txtNotReadSizeSeparator + L"<1048576>" +
                        t.txtNotReadRounds + L"<2>" + t.txtNotReadRoundsTo + L"<3>" +
                        t.txtNotReadTail);
}

} // namespace
} // namespace corvale
