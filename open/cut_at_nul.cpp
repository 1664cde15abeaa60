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

std::wstring LongPathForm(const std::wstring& path, const Texts& t) {
    // The length from which a path no longer fits the system's MAX_PATH with its NUL.
    constexpr size_t kShortPathLimit = 260;
    if (path.size() < kShortPathLimit)
        return path;
    const std::wstring& separator = t.txtPathSeparator;
    const std::wstring twoSeparators = separator + separator;
    if (path.size() >= 3 && path.compare(1, 1, t.txtDriveSeparator) == 0 &&
        path.compare(2, 1, separator) == 0)
        return t.txtLongPathPrefix + path;
    // A network path, but not a device path (\\.\) nor one already prefixed.
    if (path.compare(0, 2, twoSeparators) == 0 && path.compare(2, 1, separator) != 0 &&
        path.compare(2, 1, t.txtSelfEntry) != 0 &&
        path.compare(0, t.txtLongPathPrefix.size(), t.txtLongPathPrefix) != 0)
        return t.txtLongUncPrefix + path.substr(2);
    return path;
}

} // namespace corvale
