// The text of the log's lines, composed from its records one line at a time: the one source
// of every line the list shows, the clipboard takes and a saved file holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lines_out/line_source.h"
#include "log/log_model.h"
#include "text/catalogue.h"

namespace corvale {

// How the log writes its figures: byte counts with fmtCount, milliseconds with fmtElapsed.
class LogNumbers {
  public:
    virtual std::wstring Count(uint64_t value) = 0;
    virtual std::wstring Elapsed(double ms) = 0;

  protected:
    ~LogNumbers() = default;
};

// Whether format writes whole numbers as their plain digits, as AppendDecimal does: asked for 0
// and for a number of fifteen digits that holds every digit, which a pattern of grouping,
// decimals, leading zeros or words, or a formatter that keeps fewer digits, would write
// otherwise. A formatter that does may be passed by for whole numbers (AppendWholeNumber),
// where it costs far more than the digits.
bool WritesWholeNumbersPlain(const std::function<std::wstring(double)>& format);

// The plain digits of value, when it is a whole number from 0 to 10^15 - 1, each of which a
// formatter of doubles writes digit for digit; false, with out as it was, otherwise.
bool AppendWholeNumber(std::wstring& out, double value);

// The characters of the plain decimal texts (AppendDecimal's) of every number from first to
// last, which must not be below first.
uint64_t DecimalLengths(int64_t first, int64_t last);

// Composes the text of any line of a log into one buffer, reserved once, so that composing
// the lines of a long log allocates nothing that grows with it.
class LogText final : public LineSource {
  public:
    // Its figures as numbers writes them (LocaleNumbers: in the user's locale).
    LogText(const LogModel& model, const Texts& t, LogNumbers& numbers);
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;

    uint64_t LineCount() const override { return mModel.Count(); }
    const std::wstring& LineText(uint64_t index) override;
    // From the records: a record's lines are one text but for the read number each shows, so
    // each record's first line is composed and the numbers of the rest are counted, not written.
    uint64_t TextLength(uint64_t lineEnd, uint64_t limit) override;

  private:
    const std::wstring& BytesText(uint32_t bytes);

    const LogModel& mModel;
    const Texts& mTexts;
    LogNumbers& mNumbers;
    std::wstring mLine;
    // Nearly every line of a log shows the same byte count: it is formatted once.
    bool mHaveBytes = false;
    uint32_t mBytes = 0;
    std::wstring mBytesText;
};

} // namespace corvale
