#include "open/cut_at_nul.h"

#include "open/exact_path.h"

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

std::wstring LongPathForm(const std::wstring& path, const Texts& t) {
    // The length from which a path no longer fits the system's MAX_PATH with its NUL.
    constexpr size_t kShortPathLimit = 260;
    if (path.size() < kShortPathLimit)
        return path;
    const LiteralPrefix literal = LiteralPrefixOf(path, t);
    return literal.prefix + path.substr(literal.replaced);
}

} // namespace corvale
