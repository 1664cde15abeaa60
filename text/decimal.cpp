#include "text/decimal.h"

#include "text/char_table.h"

namespace corvale {

void AppendDecimal(std::wstring& out, uint64_t value) {
    // Digits, like every other character the user reads, come from the character table.
    const CharTable& table = CharText();
    wchar_t digits[20];
    int n = 0;
    do {
        digits[n++] = table(static_cast<int>('0' + value % 10))[0];
        value /= 10;
    } while (value != 0);
    while (n > 0)
        out += digits[--n];
}

void AppendDecimal(std::wstring& out, int64_t value) {
    if (value < 0) {
        out += CharText()('-');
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
