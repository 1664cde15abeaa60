/*
 * Builds the table one row at a time from the log's run records. LineText starts mRow afresh and
 * the private methods append to it, so the order of their calls is the order of the columns. Paths
 * and endings pass through AppendText where their words could split the row.
 */
#include "log/runs_table.h"

#include <cmath>

#include "errors/fault_report.h"
#include "text/char_table.h"
#include "text/decimal.h"

namespace corvale {

bool HasRate(const LogModel::Run& run) {
    return run.fault == 0 && run.ms >= 1 && run.seconds > 0;
}

double RateOf(uint64_t bytes, double seconds) {
    return static_cast<double>(bytes) / seconds / 1e6;
}

void AppendRate(std::wstring& out, uint64_t bytes, double seconds,
                const std::wstring& decimalSeparator) {
    AppendRateValue(out, RateOf(bytes, seconds), decimalSeparator);
}

void AppendRateValue(std::wstring& out, double rate, const std::wstring& decimalSeparator) {
    // Adding a half before floor rounds to the nearest hundredth: 3.046 becomes 304.6, then 305,
    // written as 3, the separator, a filled-in 0 and 5. The rate must not be negative, since the
    // cast is to an unsigned type.
    const double hundredths = std::floor(rate * 100 + 0.5);
    const auto whole = static_cast<uint64_t>(hundredths);
    AppendDecimal(out, whole / 100);
    out += decimalSeparator;
    if (whole % 100 < 10)
        out += CharText()('0');
    AppendDecimal(out, whole % 100);
}

std::wstring RateSeparator(const std::wstring& userSeparator, const Texts& t) {
    const bool splitsTheRow =
        userSeparator.empty() ||
        userSeparator.find_first_of(t.txtTab + t.txtLineBreak) != std::wstring::npos;
    return splitsTheRow ? CharText()('.') : userSeparator;
}

RunsTable::RunsTable(const LogModel& model, const Texts& t, LogNumbers& numbers,
                     std::wstring decimalSeparator)
    : mModel(model), mTexts(t), mNumbers(numbers),
      mDecimalSeparator(RateSeparator(decimalSeparator, t)), mLines(model, t, numbers) {}

void RunsTable::AddColumn() {
    mRow += mTexts.txtTab;
}

void RunsTable::AppendText(const std::wstring& text) {
    const wchar_t tab = mTexts.txtTab[0];
    const wchar_t blank = CharText()(' ')[0];
    for (const wchar_t c : text) {
        // Each break character gives one blank, so a text keeps its length and both characters of
        // a line break leave two blanks.
        const bool breaksTheRow =
            c == tab || c == mTexts.txtLineBreak[0] || c == mTexts.txtLineBreak[1];
        mRow += breaksTheRow ? blank : c;
    }
}

void RunsTable::AppendEnding(const LogModel::Run& run) {
    if (run.fault != 0) {
        AppendText(ComposeNumberedFault(
            mTexts, RunTimeFault(run.fault,
                                 run.hasFaultText ? mModel.Text(run.faultText) : std::wstring())));
        return;
    }
    // endLine lies one past the run's closing line, so endLine - 1 is the line that tells how it
    // ended.
    switch (mModel.EndingOf(run)) {
    case LogModel::Kind::Failure: {
        // The failure line without the tab that indents it in the log.
        const std::wstring& line = mLines.LineText(run.endLine - 1);
        mRow += mTexts.txtRunsReadFailed;
        AppendText(line.substr(mTexts.txtTab.size()));
        break;
    }
    case LogModel::Kind::ShortRead:
    case LogModel::Kind::ZeroRead:
        AppendText(mLines.LineText(run.endLine - 1));
        break;
    default:
        mRow += mTexts.txtRunsToTheEnd;
        break;
    }
}

const std::wstring& RunsTable::LineText(uint64_t index) {
    // The returned reference is to mRow, so a row lasts only until the next call.
    mRow.clear();
    if (index == 0) {
        for (const std::wstring& column : mTexts.txtRunsColumns) {
            // Compared by address, not by text, so that only the first column goes without a tab
            // before it.
            if (&column != &mTexts.txtRunsColumns.front())
                AddColumn();
            mRow += column;
        }
        return mRow;
    }
    const LogModel::Run& run = mModel.RunAt(static_cast<size_t>(index - 1));
    AppendDecimal(mRow, index);
    AddColumn();
    AppendText(mModel.Text(run.path));
    AddColumn();
    AppendDecimal(mRow, run.fileSize);
    AddColumn();
    AppendDecimal(mRow, static_cast<int64_t>(run.bufferSize));
    AddColumn();
    AppendDecimal(mRow, run.calls);
    AddColumn();
    // A run a fault cut short has no elapsed line, and so no figure.
    const bool timed = run.fault == 0;
    if (timed)
        mRow += mNumbers.Elapsed(run.ms);
    AddColumn();
    // The tabs are added even where a figure is left out: a faulted run has three in a row after
    // its calls, which keeps the ending in the eighth column.
    if (HasRate(run))
        AppendRate(mRow, run.bytes, run.seconds, mDecimalSeparator);
    AddColumn();
    AppendEnding(run);
    return mRow;
}

} // namespace corvale
