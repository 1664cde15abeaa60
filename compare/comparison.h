// The log's runs compared by buffer size: for each file in the order it was first read, a row
// per buffer size, smallest first, with the median, the slowest and the fastest run and how it
// stands against the file's fastest size; the notes on the system's file cache; the scale the
// bars are drawn on; and the text a copy puts on the clipboard. Composed from the log's run
// records, so that it costs what the runs cost, however many lines they wrote.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "log/log_model.h"
#include "text/catalogue.h"

namespace corvale {

// One buffer size of one file. Rates in megabytes (10^6 bytes) a second, as the table of runs
// gives them.
struct SizeRow {
    int32_t bufferSize = 0;
    size_t runs = 0;
    double median = 0; // of an even count, the mean of the middle two
    double slowest = 0;
    double fastest = 0;
    bool isFastest = false;     // its median is the file's highest
    int64_t timesSlower100 = 0; // the file's highest median over this one, in hundredths
    bool firstFromDisk = false; // the first run more than a quarter slower than the later ones
    double firstRate = 0;       // when firstFromDisk: the first run
    double laterMedian = 0;     // and the median of the runs after it
};

struct FileRows {
    std::wstring path;
    uint64_t fileSize = 0;    // the largest its runs saw
    bool mayBeCached = false; // no larger than the machine's total physical memory
    std::vector<SizeRow> rows;
};

struct Comparison {
    std::vector<FileRows> files;
    size_t notToTheEnd = 0; // a failure, a short or an empty read, a fault: left out
    size_t untimed = 0;     // read to the end in under a millisecond: no rate, left out
    double highestRate = 0; // the fastest run of all, which the bars' scale must reach
};

// Whether a closed run read its file to the end: no fault, failure, short or empty read.
bool ReadToTheEnd(const LogModel& log, const LogModel::Run& run);
// Whether the log holds a run that read to the end: what the comparison is offered for.
bool AnyRunReadToTheEnd(const LogModel& log);

// The runs of the log that have closed, compared; totalMemory is the machine's total
// physical memory in bytes.
Comparison CompareRuns(const LogModel& log, uint64_t totalMemory);

// Whether a first run at firstRate was more than a quarter slower than laterMedian.
bool MuchSlowerFirst(double firstRate, double laterMedian);

// The bars' scale: its top, a whole number of steps of 1, 2 or 5 times a power of ten, at or
// above highest, with at most six steps.
struct BarScale {
    double step = 1;
    double top = 1;
};
BarScale ScaleFor(double highest);
// The length in pixels of a bar for rate on a scale that fills width.
int BarLength(double rate, const BarScale& scale, int width);

// How the comparison writes its figures in the picture: rates with two decimals and byte
// counts, both in the user's locale.
class CompareNumbers {
  public:
    virtual std::wstring Rate(double rate) = 0;
    virtual std::wstring Count(uint64_t value) = 0;

  protected:
    ~CompareNumbers() = default;
};

// A row's cells in the picture, in the order of txtCompareColumns; figures by numbers, the
// times slower with decimalSeparator.
std::array<std::wstring, 6> RowCells(const SizeRow& row, const Texts& t, CompareNumbers& numbers,
                                     const std::wstring& decimalSeparator);
// A buffer size as the picture shows it: in K or M when it is a whole number of them.
std::wstring SizeLabel(int32_t size, const Texts& t, CompareNumbers& numbers);
// The line that heads a file's rows: its path and size.
std::wstring FileHeading(const FileRows& file, const Texts& t, CompareNumbers& numbers);
// The notes below a file's rows: the cache's part, each note one text.
std::vector<std::wstring> FileNotes(const FileRows& file, const Texts& t, CompareNumbers& numbers);
// The lines below every file: the runs left out.
std::vector<std::wstring> LeftOutLines(const Comparison& c, const Texts& t,
                                       CompareNumbers& numbers);

// The comparison as the clipboard's text: a header, one tab-separated row a size (its numbers
// as the table of runs writes them, without group separators), then the notes, each line ended
// by txtLineBreak.
std::wstring ComparisonText(const Comparison& c, const Texts& t, CompareNumbers& numbers,
                            const std::wstring& decimalSeparator);

} // namespace corvale
