#include "log/locale_numbers.h"

#include "text/number_format.h"

namespace corvale {

std::wstring LocaleNumbers::Count(uint64_t value) {
    return FormatByPattern(value, mTexts.fmtCount);
}

std::wstring LocaleNumbers::Elapsed(double ms) {
    return FormatByPattern(ms, mTexts.fmtElapsed);
}

} // namespace corvale
