/*
 * Groups the log's closed runs by file and buffer size, reduces each group to a row of figures,
 * and turns the result into cells, notes, bar lengths and clipboard text. CompareRuns does the
 * gathering, through RowOf and Median; the text functions read only the finished Comparison and
 * never go back to the log. Nothing is kept between calls, so a changed log needs a new
 * CompareRuns.
 */
#include "compare/comparison.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "log/runs_table.h"
#include "text/char_table.h"
#include "text/decimal.h"

namespace corvale {

namespace {

// Takes a copy, since sorting the caller's rates would lose the order of the runs that RowOf
// needs. The list must not be empty: middle - 1 would wrap. For 10, 40, 20, 30 the middle two are
// 20 and 30, giving 25.
double Median(std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    const size_t middle = rates.size() / 2;
    if (rates.size() % 2 == 1)
        return rates[middle];
    return (rates[middle - 1] + rates[middle]) / 2;
}

// The rates of one file's runs, by buffer size and in the order the runs were made.
struct FileRates {
    FileRows rows;
    // The map's ascending keys give the rows their smallest-first order, and front() of each list
    // is the first run made at that size.
    std::map<int32_t, std::vector<double>> bySize;
};

// Needs at least one rate; CompareRuns makes a size's list only when it has a rate to put in it.
SizeRow RowOf(int32_t size, const std::vector<double>& rates) {
    SizeRow row;
    row.bufferSize = size;
    row.runs = rates.size();
    row.median = Median(rates);
    const auto [slowest, fastest] = std::minmax_element(rates.begin(), rates.end());
    row.slowest = *slowest;
    row.fastest = *fastest;
    // A single run has no later ones to be held against. With 60, 100, 110 the later median is
    // 105, and 240 < 315 marks the first run. It still counts in the row's median and slowest.
    if (rates.size() >= 2) {
        const double later = Median(std::vector<double>(rates.begin() + 1, rates.end()));
        if (MuchSlowerFirst(rates.front(), later)) {
            row.firstFromDisk = true;
            row.firstRate = rates.front();
            row.laterMedian = later;
        }
    }
    return row;
}

// A path from outside the program: the tabs and line breaks it may hold would split the row,
// and become blanks, as in the table of runs.
void AppendPath(std::wstring& out, const std::wstring& path, const Texts& t) {
    for (const wchar_t c : path) {
        const bool breaksTheRow =
            c == t.txtTab[0] || c == t.txtLineBreak[0] || c == t.txtLineBreak[1];
        out += breaksTheRow ? CharText()(' ')[0] : c;
    }
}

// For hundredths that are not negative. The zero is needed because 1205 leaves a remainder of 5,
// which must read 12.05 and not 12.5.
void AppendHundredths(std::wstring& out, int64_t hundredths, const std::wstring& separator) {
    AppendDecimal(out, hundredths / 100);
    out += separator;
    if (hundredths % 100 < 10)
        out += CharText()('0');
    AppendDecimal(out, hundredths % 100);
}

std::wstring AgainstTheFastest(const SizeRow& row, const Texts& t, const std::wstring& separator) {
    if (row.isFastest)
        return t.txtFastest;
    std::wstring out;
    AppendHundredths(out, row.timesSlower100, separator);
    return out;
}

} // namespace

// Against a later median of 100, a first run of 74 is marked (296 < 300) and one of 75 is not (300
// < 300).
bool MuchSlowerFirst(double firstRate, double laterMedian) {
    // A quarter slower: three quarters of the rate. Compared without a division, so that a
    // first run of exactly three quarters is not taken for one below.
    return firstRate * 4 < laterMedian * 3;
}

bool ReadToTheEnd(const LogModel& log, const LogModel::Run& run) {
    if (!run.closed || run.fault != 0)
        return false;
    // Any ending but these three counts as read to the end, so a new kind of failed ending must be
    // added here.
    const LogModel::Kind ending = log.EndingOf(run);
    return ending != LogModel::Kind::Failure && ending != LogModel::Kind::ShortRead &&
           ending != LogModel::Kind::ZeroRead;
}

// Runs too short to have a rate count here too, so the answer can be true while CompareRuns gives
// no file.
bool AnyRunReadToTheEnd(const LogModel& log) {
    for (size_t i = 0; i < log.RunCount(); ++i) {
        if (ReadToTheEnd(log, log.RunAt(i)))
            return true;
    }
    return false;
}

Comparison CompareRuns(const LogModel& log, uint64_t totalMemory) {
    Comparison c;
    std::vector<FileRates> files;
    // Holds places in files, not pointers, because files moves its elements as it grows.
    std::map<std::wstring, size_t> fileOf;
    for (size_t i = 0; i < log.RunCount(); ++i) {
        const LogModel::Run& run = log.RunAt(i);
        // The run under way is compared once it has ended.
        if (!run.closed)
            continue;
        // Tested before the rate, so that a run which fails both tests is counted once, as not
        // read to the end.
        if (!ReadToTheEnd(log, run)) {
            ++c.notToTheEnd;
            continue;
        }
        if (!HasRate(run)) {
            ++c.untimed;
            continue;
        }
        const std::wstring& path = log.Text(run.path);
        // files.size() is the place a new file is about to take, so the emplace_back must follow
        // at once. For a known path emplace changes nothing and gives the old place. Paths are
        // matched exactly, letter case included.
        const auto found = fileOf.emplace(path, files.size());
        if (found.second) {
            files.emplace_back();
            files.back().rows.path = path;
        }
        FileRates& file = files[found.first->second];
        file.rows.fileSize = std::max(file.rows.fileSize, run.fileSize);
        file.bySize[run.bufferSize].push_back(RateOf(run.bytes, run.seconds));
    }

    for (FileRates& file : files) {
        FileRows& rows = file.rows;
        rows.mayBeCached = rows.fileSize <= totalMemory;
        double best = 0;
        for (const auto& [size, rates] : file.bySize) {
            rows.rows.push_back(RowOf(size, rates));
            best = std::max(best, rows.rows.back().median);
            c.highestRate = std::max(c.highestRate, rows.rows.back().fastest);
        }
        // A second pass, because best is known only once every size has its median.
        for (SizeRow& row : rows.rows) {
            // Exact equality works because best is a copy of one of these medians. Sizes that tie
            // are all marked fastest.
            row.isFastest = row.median == best;
            // Rounded to the nearest hundredth: a best of 300 over a median of 120 gives 250,
            // shown as 2.50. A median of zero gives 0 instead of a division by zero.
            row.timesSlower100 =
                row.median > 0 ? static_cast<int64_t>(std::floor(best / row.median * 100 + 0.5))
                               : 0;
        }
        c.files.push_back(std::move(rows));
    }
    return c;
}

BarScale ScaleFor(double highest) {
    BarScale scale;
    // Written so that NaN is caught as well as zero. The default scale has a top of 1, so
    // BarLength never divides by zero.
    if (!(highest > 0))
        return scale;
    // The smallest step of 1, 2 or 5 times a power of ten that reaches highest in six.
    constexpr double kMostSteps = 6;
    // The power of ten at or just below a sixth of highest.
    const double sixth = highest / kMostSteps;
    double power = 1;
    while (power > sixth)
        power /= 10;
    while (power * 10 <= sixth)
        power *= 10;
    // For 430, a sixth is about 71.7 and power starts at 10. Steps 10, 20 and 50 reach only 60,
    // 120 and 300, so power becomes 100: step 100, top 500.
    for (;;) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            if (step * kMostSteps >= highest) {
                scale.step = step;
                scale.top = std::ceil(highest / step) * step;
                return scale;
            }
        }
        power *= 10;
    }
}

int BarLength(double rate, const BarScale& scale, int width) {
    if (width <= 0 || !(rate > 0))
        return 0;
    // A rate of 215 on a top of 500 and a width of 400 gives 172. The length is held to width
    // while still a double, before the cast to int could overflow.
    const double length = std::floor(rate / scale.top * width + 0.5);
    return length >= width ? width : static_cast<int>(length);
}

std::wstring SizeLabel(int32_t size, const Texts& t, CompareNumbers& numbers) {
    constexpr int32_t kKilo = 1024, kMega = 1024 * 1024;
    // The larger unit is tried first: 1048576 is 1 in mega, 1572864 is 1536 in kilo, and 1000 is
    // written in full.
    if (size >= kMega && size % kMega == 0)
        return Decimal(size / kMega) + t.txtMegaSuffix;
    if (size >= kKilo && size % kKilo == 0)
        return Decimal(size / kKilo) + t.txtKiloSuffix;
    return numbers.Count(static_cast<uint64_t>(size));
}

std::array<std::wstring, 6> RowCells(const SizeRow& row, const Texts& t, CompareNumbers& numbers,
                                     const std::wstring& decimalSeparator) {
    std::wstring against = AgainstTheFastest(row, t, decimalSeparator);
    // Only the picture adds these words; ComparisonText takes the bare figure from the same
    // function.
    if (!row.isFastest)
        against += t.txtTimesSlower;
    return {SizeLabel(row.bufferSize, t, numbers),
            numbers.Count(row.runs),
            numbers.Rate(row.median),
            numbers.Rate(row.slowest),
            numbers.Rate(row.fastest),
            against};
}

std::wstring FileHeading(const FileRows& file, const Texts& t, CompareNumbers& numbers) {
    return file.path + t.txtCompareFileSeparator + numbers.Count(file.fileSize) +
           t.txtCompareFileSize;
}

std::vector<std::wstring> FileNotes(const FileRows& file, const Texts& t, CompareNumbers& numbers) {
    std::vector<std::wstring> notes;
    // One note for each size with a slow first run, in the rows' order; the cache note comes last,
    // once a file.
    for (const SizeRow& row : file.rows) {
        if (row.firstFromDisk)
            notes.push_back(t.txtFirstRunHead + SizeLabel(row.bufferSize, t, numbers) +
                            t.txtFirstRunMiddle + numbers.Rate(row.firstRate) + t.txtFirstRunLater +
                            numbers.Rate(row.laterMedian) + t.txtFirstRunTail);
    }
    if (file.mayBeCached)
        notes.push_back(t.txtCacheNote);
    return notes;
}

std::vector<std::wstring> LeftOutLines(const Comparison& c, const Texts& t,
                                       CompareNumbers& numbers) {
    std::vector<std::wstring> lines;
    if (c.notToTheEnd == 1)
        lines.push_back(t.txtLeftOutOne);
    else if (c.notToTheEnd > 1)
        lines.push_back(numbers.Count(c.notToTheEnd) + t.txtLeftOutMany);
    if (c.untimed == 1)
        lines.push_back(t.txtUntimedOne);
    else if (c.untimed > 1)
        lines.push_back(numbers.Count(c.untimed) + t.txtUntimedMany);
    return lines;
}

std::wstring ComparisonText(const Comparison& c, const Texts& t, CompareNumbers& numbers,
                            const std::wstring& decimalSeparator) {
    std::wstring out = t.txtCompareFileColumn;
    for (const std::wstring& column : t.txtCompareColumns)
        out += t.txtTab + column;
    out += t.txtLineBreak;
    for (const FileRows& file : c.files) {
        for (const SizeRow& row : file.rows) {
            AppendPath(out, file.path, t);
            out += t.txtTab;
            AppendDecimal(out, static_cast<int64_t>(row.bufferSize));
            out += t.txtTab;
            // The braces allow only a conversion that cannot lose a value.
            AppendDecimal(out, uint64_t{row.runs});
            for (const double rate : {row.median, row.slowest, row.fastest}) {
                out += t.txtTab;
                AppendRateValue(out, rate, decimalSeparator);
            }
            out += t.txtTab + AgainstTheFastest(row, t, decimalSeparator) + t.txtLineBreak;
        }
    }
    // A pass of its own, so that the rows of all files stay one unbroken table above the notes.
    for (const FileRows& file : c.files) {
        for (const std::wstring& note : FileNotes(file, t, numbers)) {
            // The heading holds the path as it was logged, so it goes through AppendPath too, or a
            // tab in the path would split the line.
            AppendPath(out, FileHeading(file, t, numbers), t);
            out += t.txtMemorySeparator + note + t.txtLineBreak;
        }
    }
    for (const std::wstring& line : LeftOutLines(c, t, numbers))
        out += line + t.txtLineBreak;
    return out;
}

} // namespace corvale
