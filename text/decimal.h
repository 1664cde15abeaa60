// Plain decimal digits without grouping, for read numbers and error codes, written with the
// character table's digits and minus sign (BuildCharTable must have run).
#pragma once

#include <cstdint>
#include <string>

namespace corvale {

void AppendDecimal(std::wstring& out, uint64_t value);
void AppendDecimal(std::wstring& out, int64_t value);
std::wstring Decimal(int64_t value);

} // namespace corvale
