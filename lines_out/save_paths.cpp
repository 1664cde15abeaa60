/*
 * Checks the last name of a path against the limit of one name, and derives from it the temporary
 * names a save tries.
 */
#include "lines_out/save_paths.h"

#include "path/split_path.h"
#include "text/decimal.h"
#include "text/utf16.h"

namespace corvale {

bool NameFitsOneName(const std::wstring& path, const Texts& t) {
    return SplitAtLastSeparator(path, t.txtPathSeparator[0]).name.size() <= kLongestName;
}

std::wstring TempPathBeside(const std::wstring& target, uint32_t attempt, const Texts& t) {
    std::wstring suffix = t.txtSelfEntry;
    AppendDecimal(suffix, static_cast<uint64_t>(attempt));
    suffix += t.txtTempSuffix;
    const SplitPath split = SplitAtLastSeparator(target, t.txtPathSeparator[0]);
    if (split.name.size() + suffix.size() <= kLongestName)
        return target + suffix;
    // With a suffix of 6 units, a name of 252 would come to 258, so its first 249 are kept.
    size_t kept = kLongestName - suffix.size();
    // A character outside the basic plane takes two units: both go, or neither.
    if (kept > 0 && IsHighSurrogate(static_cast<uint32_t>(split.name[kept - 1])))
        --kept;
    return split.folder + split.name.substr(0, kept) + suffix;
}

} // namespace corvale
