// The text of the log's lines, composed from its records one line at a time: the one source
// of every line the list shows, the clipboard takes and a saved file holds.
#pragma once

#include <cstdint>
#include <string>

#include "log/log_lines.h"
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

// The lines of a log, first to last.
class LogLineSource {
  public:
    virtual uint64_t LineCount() const = 0;
    // The text of line index (below LineCount()); valid until the next call.
    virtual const std::wstring& LineText(uint64_t index) = 0;

  protected:
    ~LogLineSource() = default;
};

// Composes the text of any line of a log, exactly as the run's own lines are composed.
class LogText final : public LogLineSource {
  public:
    LogText(const LogModel& model, const Texts& t, LogNumbers& numbers);

    uint64_t LineCount() const override { return mModel.Count(); }
    const std::wstring& LineText(uint64_t index) override;

  private:
    const std::wstring& BytesText(uint32_t bytes);

    const LogModel& mModel;
    const Texts& mTexts;
    LogNumbers& mNumbers;
    LogLines mLines;
    // Nearly every line of a log shows the same byte count: it is formatted once.
    bool mHaveBytes = false;
    uint32_t mBytes = 0;
    std::wstring mBytesText;
};

} // namespace corvale
