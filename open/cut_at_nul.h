// Text helpers for names and paths from fixed-size system buffers.
#pragma once

#include <string>

#include "text/catalogue.h"

namespace corvale {

// The text before its first NUL; the empty text when the NUL is first; the text unchanged
// when it has none.
std::wstring CutAtNul(const std::wstring& text);
std::string CutAtNul(const std::string& text);

struct SplitPath {
    std::wstring folder; // up to and including the last separator; empty when there is none
    std::wstring name;   // the rest
};
SplitPath SplitAtLastSeparator(const std::wstring& path, wchar_t separator);

} // namespace corvale
