// Numbers in the user's locale, through the system's own formatting and parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvale {

// A number formatted by a pattern such as "#,##0" with the user's locale (oleaut32's
// VarFormat groups every three digits, where Wine's GetNumberFormatW does not).
std::wstring FormatByPattern(double value, const std::wstring& pattern);
std::wstring FormatByPattern(uint64_t value, const std::wstring& pattern);

// The user's decimal separator; the character table's full stop when the system has none to
// give.
std::wstring LocaleDecimalSeparator();

// The number a text reads as in the user's locale, or nothing when it is not numeric.
std::optional<double> ParseLocaleNumber(const std::wstring& text);

} // namespace corvale
