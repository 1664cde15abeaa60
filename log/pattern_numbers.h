// The log's figures in the user's locale, by the catalogue's patterns.
#pragma once

#include "log/log_text.h"
#include "text/catalogue.h"

namespace corvale {

class PatternNumbers final : public LogNumbers {
  public:
    explicit PatternNumbers(const Texts& t) : mTexts(t) {}
    std::wstring Count(uint64_t value) override;
    std::wstring Elapsed(double ms) override;

  private:
    const Texts& mTexts;
};

} // namespace corvale
