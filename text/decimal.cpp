#include "text/decimal.h"

namespace corvale {

void AppendDecimal(std::wstring& out, uint64_t value) {
    wchar_t digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0)
        out += digits[--n];
}

void AppendDecimal(std::wstring& out, int64_t value) {
    if (value < 0) {
        out += L'-';
        // Negate in unsigned arithmetic so that the most negative value stays defined.
        AppendDecimal(out, ~static_cast<uint64_t>(value) + 1);
        return;
    }
    AppendDecimal(out, static_cast<uint64_t>(value));
}

std::wstring Decimal(int64_t value) {
    std::wstring out;
    AppendDecimal(out, value);
    return out;
}

} // namespace corvale
