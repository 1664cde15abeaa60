// The text of the log's lines, composed from its records one line at a time: the one source
// of every line the list shows, the clipboard takes and a saved file holds.
#pragma once

#include <cstdint>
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
