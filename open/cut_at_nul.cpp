#include "open/cut_at_nul.h"

namespace corvale {

namespace {

template <typename String> String Cut(const String& text) {
    const size_t nul = text.find(typename String::value_type(0));
    return nul == String::npos ? text : text.substr(0, nul);
}

} // namespace

std::wstring CutAtNul(const std::wstring& text) {
    return Cut(text);
}

std::string CutAtNul(const std::string& text) {
    return Cut(text);
}

SplitPath SplitAtLastSeparator(const std::wstring& path, wchar_t separator) {
    const size_t last = path.rfind(separator);
    if (last == std::wstring::npos)
        return {std::wstring(), path};
    return {path.substr(0, last + 1), path.substr(last + 1)};
}

} // namespace corvale
