// The log's figures in the user's locale, by the catalogue's patterns.
#pragma once

#include <cstdint>
#include <string>

#include "log/log_text.h"
#include "text/catalogue.h"

namespace corvale {

class LocaleNumbers final : public LogNumbers {
  public:
    explicit LocaleNumbers(const Texts& t) : mTexts(t) {}
    std::wstring Count(uint64_t value) override;
    std::wstring Elapsed(double ms) override;

  private:
    const Texts& mTexts;
    // Whether fmtElapsed writes whole milliseconds as plain digits, asked once for the object's
    // life (no setting of the locale changes that of a pattern without grouping or decimals):
    // then they are written without the system's formatter, which costs microseconds a call.
    bool mAskedElapsed = false;
    bool mPlainElapsed = false;
};

} // namespace corvale
