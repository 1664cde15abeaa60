// A path cut into its folder and the name in it.
#pragma once

#include <string>

namespace corvale {

struct SplitPath {
    std::wstring folder; // up to and including the last separator; empty when there is none
    std::wstring name;   // the rest
};
SplitPath SplitAtLastSeparator(const std::wstring& path, wchar_t separator);

} // namespace corvale
