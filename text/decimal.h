// Plain decimal digits without grouping, for read numbers and error codes.
#pragma once

#include <cstdint>
#include <string>

namespace corvale {

void AppendDecimal(std::wstring& out, uint64_t value);
void AppendDecimal(std::wstring& out, int64_t value);
std::wstring Decimal(int64_t value);

} // namespace corvale
