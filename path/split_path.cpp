#include "path/split_path.h"

namespace corvale {

SplitPath SplitAtLastSeparator(const std::wstring& path, wchar_t separator) {
    const size_t last = path.rfind(separator);
    if (last == std::wstring::npos)
        return {std::wstring(), path};
    return {path.substr(0, last + 1), path.substr(last + 1)};
}

} // namespace corvale
