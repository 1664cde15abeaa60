#include "log/save_paths.h"

#include "text/decimal.h"

namespace corvale {

std::wstring TempPathBeside(const std::wstring& target, uint32_t attempt, const Texts& t) {
    std::wstring path = target + t.txtSelfEntry;
    AppendDecimal(path, static_cast<uint64_t>(attempt));
    path += t.txtTempSuffix;
    return path;
}

} // namespace corvale
