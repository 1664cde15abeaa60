/*
 * Formats counts and elapsed times by the catalogue's patterns, with a shortcut for whole
 * milliseconds.
 */
#include "log/locale_numbers.h"

#include "text/number_format.h"

namespace corvale {

std::wstring LocaleNumbers::Count(uint64_t value) {
    return FormatByPattern(value, mTexts.fmtCount);
}

std::wstring LocaleNumbers::Elapsed(double ms) {
    const auto format = [this](double value) { return FormatByPattern(value, mTexts.fmtElapsed); };
    if (!mAskedElapsed) {
        mPlainElapsed = WritesWholeNumbersPlain(format);
        mAskedElapsed = true;
    }
    std::wstring text;
    // A value AppendWholeNumber turns down still goes through the pattern below.
    if (mPlainElapsed && AppendWholeNumber(text, ms))
        return text;
    return format(ms);
}

} // namespace corvale
