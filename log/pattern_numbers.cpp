#include "log/pattern_numbers.h"

#include "text/number_format.h"

namespace corvale {

std::wstring PatternNumbers::Count(uint64_t value) {
    return FormatByPattern(value, mTexts.fmtCount);
}

std::wstring PatternNumbers::Elapsed(double ms) {
    return FormatByPattern(ms, mTexts.fmtElapsed);
}

} // namespace corvale
