#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "compare/comparison.h"
#include "errors/fault.h"
#include "log/log_model.h"
#include "log/log_text.h"
#include "log/runs_table.h"
#include "tests/support/test_texts.h"

namespace corvale {
namespace {

// How a run ends in the log.
enum class Ending { ToTheEnd, Failure, ShortRead, ZeroRead, Fault, StillOpen };

// A run given by its rate: rate megabytes in seconds, so that the rate the table of runs
// gives is rate exactly.
struct RunSpec {
    const wchar_t* path;
    int32_t bufferSize;
    double rate;
    Ending ending = Ending::ToTheEnd;
    double seconds = 1;
    uint64_t fileSize = 0; // 0: the bytes it read
};

void AddRun(LogModel& log, const RunSpec& r) {
    const auto bytes = static_cast<uint64_t>(r.rate * 1e6 * r.seconds + 0.5);
    log.BeginRun(r.path, r.fileSize != 0 ? r.fileSize : bytes, r.bufferSize);
    log.AddRead(1, static_cast<uint32_t>(bytes));
    switch (r.ending) {
    case Ending::ToTheEnd:
        break;
    case Ending::Failure:
        log.AddFailure(CodeLabel::Long, 21, L"The device is not ready.");
        break;
    case Ending::ShortRead:
        log.AddShortRead(bytes, bytes + 1);
        break;
    case Ending::ZeroRead:
        log.AddZeroRead(2);
        break;
    case Ending::Fault:
        log.CutRun(RunTimeFault(kFaultOverflow));
        return;
    case Ending::StillOpen:
        return;
    }
    log.EndRun(r.seconds * 1000, r.seconds, 2, bytes);
}

struct RowWanted {
    const wchar_t* path;
    int32_t bufferSize;
    size_t runs;
    double median, slowest, fastest;
    // "fastest", or the times slower in hundredths
    bool isFastest;
    int64_t timesSlower100;
    bool firstFromDisk;
    int bar; // the median's bar at kWidth
};

constexpr int kWidth = 400;

struct CompareCase {
    const char* name;
    std::vector<RunSpec> runs;
    uint64_t memory;
    std::vector<RowWanted> rows;
    std::vector<bool> mayBeCached; // a file's, in the order first read
    size_t notToTheEnd, untimed;
    double scaleTop;
};

void PrintTo(const CompareCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr uint64_t kGiB = uint64_t{1} << 30;
const wchar_t* const kA = L"Z:\\data\\a.bin";
const wchar_t* const kB = L"Z:\\data\\b.bin";

const CompareCase kCases[] = {
    {"FilesInFirstReadOrderSizesAscending",
     {{kB, 65536, 400}, {kA, 1048576, 500}, {kA, 4096, 250}, {kB, 4096, 200}, {kA, 65536, 450}},
     kGiB,
     {{kB, 4096, 1, 200, 200, 200, false, 200, false, 160},
      {kB, 65536, 1, 400, 400, 400, true, 100, false, 320},
      {kA, 4096, 1, 250, 250, 250, false, 200, false, 200},
      {kA, 65536, 1, 450, 450, 450, false, 111, false, 360},
      {kA, 1048576, 1, 500, 500, 500, true, 100, false, 400}},
     {true, true},
     0,
     0,
     500},
    // The middle run of three, not their mean (400); the first, well below the later two, was
    // read from the disk.
    {"MedianOfAnOddCount",
     {{kA, 4096, 100}, {kA, 4096, 900}, {kA, 4096, 200}},
     kGiB,
     {{kA, 4096, 3, 200, 100, 900, true, 100, true, 80}},
     {true},
     0,
     0,
     1000},
    // The mean of the middle two of four (115), not of all four (182.5).
    {"MedianOfAnEvenCount",
     {{kA, 4096, 110}, {kA, 4096, 400}, {kA, 4096, 100}, {kA, 4096, 120}},
     kGiB,
     {{kA, 4096, 4, 115, 100, 400, true, 100, false, 115}},
     {true},
     0,
     0,
     400},
    // 1005 over 800 is 1.25625: rounded up, where a cut would give 1.25; 1001 over 800 is
    // 1.25125, rounded down.
    {"TimesSlowerRoundedToTheNearestHundredth",
     {{kA, 4096, 800}, {kA, 65536, 1005}, {kB, 4096, 800}, {kB, 65536, 1001}},
     kGiB,
     {{kA, 4096, 1, 800, 800, 800, false, 126, false, 267},
      {kA, 65536, 1, 1005, 1005, 1005, true, 100, false, 335},
      {kB, 4096, 1, 800, 800, 800, false, 125, false, 267},
      {kB, 65536, 1, 1001, 1001, 1001, true, 100, false, 334}},
     {true, true},
     0,
     0,
     1200},
    {"SizesOfTheSameMedianAreBothFastest",
     {{kA, 4096, 300}, {kA, 65536, 300}},
     kGiB,
     {{kA, 4096, 1, 300, 300, 300, true, 100, false, 400},
      {kA, 65536, 1, 300, 300, 300, true, 100, false, 400}},
     {true},
     0,
     0,
     300},
    // Only runs that read to the end, in a millisecond or more, count; the run under way is
    // neither counted nor left out.
    {"RunsThatDidNotReadToTheEndAreLeftOut",
     {{kA, 4096, 900, Ending::Failure},
      {kA, 4096, 900, Ending::ShortRead},
      {kA, 4096, 900, Ending::ZeroRead},
      {kA, 4096, 900, Ending::Fault},
      {kA, 4096, 900, Ending::ToTheEnd, 0.0009},
      {kA, 4096, 200},
      {kA, 4096, 900, Ending::StillOpen}},
     kGiB,
     {{kA, 4096, 1, 200, 200, 200, true, 100, false, 400}},
     {true},
     4,
     1,
     200},
    {"AFileOfExactlyTheTotalMemoryMayBeCached",
     {{kA, 4096, 100, Ending::ToTheEnd, 1, kGiB}, {kB, 4096, 100, Ending::ToTheEnd, 1, kGiB + 1}},
     kGiB,
     {{kA, 4096, 1, 100, 100, 100, true, 100, false, 400},
      {kB, 4096, 1, 100, 100, 100, true, 100, false, 400}},
     {true, false},
     0,
     0,
     100},
    // Exactly a quarter slower than the later runs' median is not more than a quarter.
    {"AFirstRunExactlyAQuarterSlowerIsNoNote",
     {{kA, 4096, 75}, {kA, 4096, 100}, {kA, 4096, 100}, {kA, 65536, 74}, {kA, 65536, 100}},
     kGiB,
     {{kA, 4096, 3, 100, 75, 100, true, 100, false, 400},
      {kA, 65536, 2, 87, 74, 100, false, 115, true, 348}},
     {true},
     0,
     0,
     100},
};

class CompareRunsTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareRunsTest, RowsNotesAndBars) {
    const CompareCase& c = GetParam();
    LogModel log;
    for (const RunSpec& run : c.runs)
        AddRun(log, run);
    const Comparison got = CompareRuns(log, c.memory);

    std::vector<const SizeRow*> rows;
    std::vector<std::wstring> paths;
    std::vector<bool> cached;
    for (const FileRows& file : got.files) {
        cached.push_back(file.mayBeCached);
        for (const SizeRow& row : file.rows) {
            rows.push_back(&row);
            paths.push_back(file.path);
        }
    }
    EXPECT_EQ(cached, c.mayBeCached);
    EXPECT_EQ(got.notToTheEnd, c.notToTheEnd);
    EXPECT_EQ(got.untimed, c.untimed);
    const BarScale scale = ScaleFor(got.highestRate);
    EXPECT_DOUBLE_EQ(scale.top, c.scaleTop);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const SizeRow& row = *rows[i];
        const RowWanted& want = c.rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i);
        EXPECT_EQ(paths[i], want.path);
        EXPECT_EQ(row.bufferSize, want.bufferSize);
        EXPECT_EQ(row.runs, want.runs);
        EXPECT_NEAR(row.median, want.median, 1e-9);
        EXPECT_NEAR(row.slowest, want.slowest, 1e-9);
        EXPECT_NEAR(row.fastest, want.fastest, 1e-9);
        EXPECT_EQ(row.isFastest, want.isFastest);
        EXPECT_EQ(row.timesSlower100, want.timesSlower100);
        EXPECT_EQ(row.firstFromDisk, want.firstFromDisk);
        EXPECT_EQ(BarLength(row.median, scale, kWidth), want.bar);
        // The thin line from the slowest to the fastest run stays on the same scale.
        EXPECT_LE(BarLength(row.slowest, scale, kWidth), want.bar);
        EXPECT_GE(BarLength(row.fastest, scale, kWidth), want.bar);
        EXPECT_LE(BarLength(row.fastest, scale, kWidth), kWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Compare, CompareRunsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CompareCase>& info) {
                             return std::string(info.param.name);
                         });

// Rates in brackets, counts as plain digits, so that a figure is told from a word.
struct MarkedNumbers final : CompareNumbers, LogNumbers {
    std::wstring Rate(double rate) override {
        std::wstring out = L"<";
        AppendRateValue(out, rate, L".");
        return out + L">";
    }
    std::wstring Count(uint64_t value) override { return std::to_wstring(value); }
    std::wstring Elapsed(double ms) override { return std::to_wstring(static_cast<long long>(ms)); }
};

// The clipboard's rows give each figure as the table of runs gives the run it comes from.
TEST(ComparisonText, FiguresAsTheTableOfRunsGivesThem) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    // Rates whose hundredths round up, down and across a whole number.
    log.BeginRun(kA, 300000000, 4096);
    log.AddRead(1, 4096);
    log.EndRun(59, 0.059966, 2, 300000000);
    log.BeginRun(kA, 300000000, 65536);
    log.AddRead(1, 65536);
    log.EndRun(35, 0.035222, 2, 300000000);
    log.BeginRun(L"Z:\\tab\there.bin", 10000, 1048576);
    log.AddRead(1, 10000);
    log.AddShortRead(10000, 12288);
    log.EndRun(2, 0.002, 2, 10000);
    MarkedNumbers numbers;
    RunsTable table(log, t, numbers, L",");
    const Comparison c = CompareRuns(log, 1);

    const std::wstring text = ComparisonText(c, t, numbers, L",");
    std::vector<std::vector<std::wstring>> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(t.txtLineBreak, start);
        ASSERT_NE(end, std::wstring::npos) << "a line without its line break";
        std::vector<std::wstring> fields;
        const std::wstring line = text.substr(start, end - start);
        size_t from = 0;
        for (size_t tab; (tab = line.find(L'\t', from)) != std::wstring::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        lines.push_back(fields);
        start = end + t.txtLineBreak.size();
    }
    ASSERT_EQ(lines.size(), 4u) << "a header, two rows, the left-out line";
    EXPECT_EQ(lines[0].size(), 7u);
    EXPECT_EQ(lines[0][0], t.txtCompareFileColumn);
    for (size_t run = 0; run < 2; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run + 1);
        std::vector<std::wstring> runRow;
        const std::wstring& row = table.LineText(run + 1);
        size_t from = 0;
        for (size_t tab; (tab = row.find(L'\t', from)) != std::wstring::npos; from = tab + 1)
            runRow.push_back(row.substr(from, tab - from));
        const std::vector<std::wstring>& mine = lines[1 + run];
        ASSERT_EQ(mine.size(), 7u);
        EXPECT_EQ(mine[0], runRow[1]); // the path
        EXPECT_EQ(mine[1], runRow[3]); // the buffer size
        EXPECT_EQ(mine[2], L"1");
        for (size_t rate = 3; rate <= 5; ++rate)
            EXPECT_EQ(mine[rate], runRow[6]);
    }
    EXPECT_EQ(lines[1][6], L"1,70") << "5002,83 over 8517,68, to two decimals";
    EXPECT_EQ(lines[2][6], t.txtFastest);
    // The file is larger than the memory given: no cache note; the short read is left out.
    EXPECT_EQ(lines[3], std::vector<std::wstring>{t.txtLeftOutOne});
}

// The notes name what they say of, and none is left out of the clipboard.
TEST(ComparisonText, NotesBelowTheRows) {
    const Texts& t = testing::ProgramTexts();
    LogModel log;
    for (const RunSpec& run :
         {RunSpec{kA, 4096, 100}, RunSpec{kA, 4096, 400}, RunSpec{kA, 4096, 400},
          RunSpec{kA, 4096, 400, Ending::Failure}, RunSpec{kA, 4096, 400, Ending::Fault}})
        AddRun(log, run);
    MarkedNumbers numbers;
    const Comparison c = CompareRuns(log, kGiB);
    const std::vector<std::wstring> notes = FileNotes(c.files.at(0), t, numbers);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], t.txtFirstRunHead + L"4" + t.txtKiloSuffix + t.txtFirstRunMiddle +
                            L"<100.00>" + t.txtFirstRunLater + L"<400.00>" + t.txtFirstRunTail);
    EXPECT_EQ(notes[1], t.txtCacheNote);
    EXPECT_EQ(LeftOutLines(c, t, numbers), std::vector<std::wstring>{L"2" + t.txtLeftOutMany});
    const std::wstring text = ComparisonText(c, t, numbers, L".");
    for (const std::wstring& note : notes)
        EXPECT_NE(text.find(FileHeading(c.files[0], t, numbers) + t.txtMemorySeparator + note +
                            t.txtLineBreak),
                  std::wstring::npos);
    EXPECT_NE(text.find(L"2" + t.txtLeftOutMany + t.txtLineBreak), std::wstring::npos);
}

TEST(ComparisonLabels, SizesInTheUnitsTheyAreWholeIn) {
    const Texts& t = testing::ProgramTexts();
    MarkedNumbers numbers;
    EXPECT_EQ(SizeLabel(4096, t, numbers), L"4" + t.txtKiloSuffix);
    EXPECT_EQ(SizeLabel(1048576, t, numbers), L"1" + t.txtMegaSuffix);
    EXPECT_EQ(SizeLabel(1536 * 1024, t, numbers), L"1536" + t.txtKiloSuffix);
    EXPECT_EQ(SizeLabel(1000, t, numbers), L"1000");
    EXPECT_EQ(SizeLabel(1024 * 1024 + 1, t, numbers), L"1048577");
}

} // namespace
} // namespace corvale
