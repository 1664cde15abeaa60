// The log's runs side by side: a header row, then a row per run, its columns parted by tabs,
// so that a paste into a spreadsheet fills its columns. Composed from the log's run records,
// so that it costs what the runs cost, however many lines they wrote.
#pragma once

#include <cstdint>
#include <string>

#include "log/log_model.h"
#include "log/log_text.h"
#include "text/catalogue.h"

namespace corvale {

class RunsTable final : public LineSource {
  public:
    // Elapsed milliseconds as numbers writes them in the log; rates with decimalSeparator, or
    // with the table's own point where that would split a row (RateSeparator).
    RunsTable(const LogModel& model, const Texts& t, LogNumbers& numbers,
              std::wstring decimalSeparator);

    uint64_t LineCount() const override { return uint64_t{mModel.RunCount()} + 1; }
    // Line 0 is the header; line n the nth run's row.
    const std::wstring& LineText(uint64_t index) override;

  private:
    void AddColumn();
    // A text from outside the program (a path, a system's or a fault's words): the tabs and
    // line breaks it may hold would split the row, and become blanks.
    void AppendText(const std::wstring& text);
    void AppendEnding(const LogModel::Run& run);

    const LogModel& mModel;
    const Texts& mTexts;
    LogNumbers& mNumbers;
    std::wstring mDecimalSeparator;
    LogText mLines;
    std::wstring mRow;
};

// The separator the rates are written with: the user's, unless it is empty or holds a tab or a
// line break, which would split the row or end it; the character table's point then.
std::wstring RateSeparator(const std::wstring& userSeparator, const Texts& t);

// Whether a run has a rate: not one a fault cut short, which has no elapsed line, nor one under
// a millisecond, where the clock's reading says too little.
bool HasRate(const LogModel::Run& run);
// Megabytes (10^6 bytes) a second: bytes over seconds, which must be above 0.
double RateOf(uint64_t bytes, double seconds);
// A rate with two decimals after decimalSeparator, rounded to the nearest, its digits plain.
void AppendRateValue(std::wstring& out, double rate, const std::wstring& decimalSeparator);
// The rate of bytes read in seconds, written as AppendRateValue writes it.
void AppendRate(std::wstring& out, uint64_t bytes, double seconds,
                const std::wstring& decimalSeparator);

} // namespace corvale
