#include "text/number_format.h"

#include <windows.h>
#include <oleauto.h>

#include "text/char_table.h"

namespace corvale {

namespace {

std::wstring FormatVariant(VARIANT& v, const std::wstring& pattern) {
    BSTR out = nullptr;
    std::wstring result;
    if (SUCCEEDED(VarFormat(&v, const_cast<LPOLESTR>(pattern.c_str()), 0, 0, 0, &out)) && out) {
        result.assign(out, SysStringLen(out));
    }
    SysFreeString(out);
    return result;
}

} // namespace

std::wstring FormatByPattern(double value, const std::wstring& pattern) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = value;
    return FormatVariant(v, pattern);
}

std::wstring FormatByPattern(uint64_t value, const std::wstring& pattern) {
    // A decimal keeps every digit of a 64-bit count, which a double would not.
    VARIANT v;
    VariantInit(&v);
    v.decVal.scale = 0;
    v.decVal.sign = 0;
    v.decVal.Hi32 = 0;
    v.decVal.Lo64 = value;
    v.vt = VT_DECIMAL;
    std::wstring text = FormatVariant(v, pattern);
    if (text.empty())
        text = FormatByPattern(static_cast<double>(value), pattern);
    return text;
}

std::wstring LocaleDecimalSeparator() {
    // The locale's separator has at most three characters.
    wchar_t separator[4] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                      static_cast<int>(ARRAYSIZE(separator)));
    if (length <= 1)
        return CharText()('.');
    return std::wstring(separator, static_cast<size_t>(length - 1));
}

std::optional<double> ParseLocaleNumber(const std::wstring& text) {
    double d = 0;
    if (FAILED(VarR8FromStr(const_cast<OLECHAR*>(text.c_str()), LOCALE_USER_DEFAULT, 0, &d)))
        return std::nullopt;
    return d;
}

} // namespace corvale
