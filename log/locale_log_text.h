// The log's lines as the user reads them, its figures in the user's locale: what the list
// draws, and what a copy or a save takes.
#pragma once

#include "log/log_model.h"
#include "log/log_text.h"
#include "log/pattern_numbers.h"
#include "text/catalogue.h"

namespace corvale {

class LocaleLogText {
  public:
    LocaleLogText(const LogModel& model, const Texts& t) : mNumbers(t), mText(model, t, mNumbers) {}
    LocaleLogText(const LocaleLogText&) = delete;
    LocaleLogText& operator=(const LocaleLogText&) = delete;

    LogText& Lines() { return mText; }

  private:
    PatternNumbers mNumbers;
    LogText mText;
};

} // namespace corvale
