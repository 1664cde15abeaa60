#include "path/exact_path.h"

namespace corvale {

LiteralPrefix LiteralPrefixOf(const std::wstring& path, const Texts& t) {
    const std::wstring& separator = t.txtPathSeparator;
    const std::wstring twoSeparators = separator + separator;
    if (path.size() >= 3 && path.compare(1, 1, t.txtDriveSeparator) == 0 &&
        path.compare(2, 1, separator) == 0)
        return {0, t.txtLongPathPrefix};
    // A network path, but not a device path (\\.\) nor one already prefixed.
    if (path.compare(0, 2, twoSeparators) == 0 && path.compare(2, 1, separator) != 0 &&
        path.compare(2, 1, t.txtSelfEntry) != 0 &&
        path.compare(0, t.txtLongPathPrefix.size(), t.txtLongPathPrefix) != 0)
        return {2, t.txtLongUncPrefix};
    return {};
}

namespace {

// The path with its literal prefix in front (in place of what the prefix replaces).
std::wstring LiteralForm(const std::wstring& path, const Texts& t) {
    const LiteralPrefix literal = LiteralPrefixOf(path, t);
    return literal.prefix + path.substr(literal.replaced);
}

} // namespace

std::wstring LongPathForm(const std::wstring& path, const Texts& t) {
    // The length from which a path no longer fits the system's MAX_PATH with its NUL.
    constexpr size_t kShortPathLimit = 260;
    return path.size() < kShortPathLimit ? path : LiteralForm(path, t);
}

bool EndsANameWithDotOrSpace(const std::wstring& path, const Texts& t) {
    const wchar_t separator = t.txtPathSeparator[0];
    const wchar_t dot = t.txtSelfEntry[0];
    const wchar_t space = CharText()(' ')[0];
    bool found = false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(separator, start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring name = path.substr(start, end - start);
        if (name == t.txtSelfEntry || name == t.txtParentEntry)
            return false;
        if (!name.empty() && (name.back() == dot || name.back() == space))
            found = true;
        start = end + 1;
    }
    return found;
}

std::wstring ExactPathForm(const std::wstring& path, const Texts& t) {
    return EndsANameWithDotOrSpace(path, t) ? LiteralForm(path, t) : LongPathForm(path, t);
}

std::wstring WithoutStrayBlanks(const std::wstring& chosen,
                                const std::function<bool(const std::wstring&)>& hasEntry) {
    const std::wstring trimmed = TrimBlanks(chosen);
    if (trimmed.empty())
        return trimmed;
    // Everything in front of the first character kept is a blank.
    const std::wstring withTrailing = chosen.substr(chosen.find(trimmed));
    return withTrailing != trimmed && hasEntry(withTrailing) ? withTrailing : trimmed;
}

} // namespace corvale
