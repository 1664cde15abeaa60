#include "buffer/size_rules.h"

#include <cmath>
#include <cwctype>

#include "errors/checked.h"
#include "errors/fault.h"

namespace corvale {

namespace {

std::wstring Fold(const std::wstring& s) {
    std::wstring out(s);
    for (auto& c : out)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return out;
}

// Removes every occurrence of what (non-empty), comparing case-insensitively when asked.
std::wstring RemoveAll(const std::wstring& s, const std::wstring& what, bool ignoreCase) {
    if (what.empty())
        return s;
    const std::wstring hay = ignoreCase ? Fold(s) : s;
    const std::wstring needle = ignoreCase ? Fold(what) : what;
    std::wstring out;
    size_t pos = 0;
    for (;;) {
        size_t hit = hay.find(needle, pos);
        if (hit == std::wstring::npos)
            break;
        out.append(s, pos, hit - pos);
        pos = hit + needle.size();
    }
    out.append(s, pos, std::wstring::npos);
    return out;
}

// 1-based position of the first case-insensitive occurrence, 0 when absent.
size_t FindFolded(const std::wstring& s, const std::wstring& what) {
    size_t hit = Fold(s).find(Fold(what));
    return hit == std::wstring::npos ? 0 : hit + 1;
}

} // namespace

std::optional<int32_t> ParseBufferSize(const std::wstring& text, const Texts& t,
                                       const NumericParser& parse) {
    std::wstring s = RemoveAll(TrimBlanks(text), t.txtIgnoredChar, false);

    int32_t multiplier = 1;
    const size_t pK = FindFolded(s, t.txtKiloSuffix);
    const size_t pM = FindFolded(s, t.txtMegaSuffix);
    if (pK != 0 && (pM == 0 || pK < pM)) {
        multiplier = 1024;
        s = RemoveAll(s, t.txtKiloSuffix, true);
    } else if (pK == 0 && pM != 0) {
        multiplier = 1048576;
        s = RemoveAll(s, t.txtMegaSuffix, true);
    }
    // With the mega suffix first and a kilo suffix after it, nothing is removed and the
    // text fails as not numeric.

    const std::optional<double> d = parse(s);
    if (!d || *d < 0 || std::isnan(*d))
        return std::nullopt;
    const double whole = std::floor(*d);
    if (whole != *d)
        return std::nullopt;
    try {
        const int32_t v = CheckedToInt32(whole);
        if (v == 0)
            return std::nullopt;
        return CheckedMul(v, multiplier);
    } catch (const RunTimeFault&) {
        return std::nullopt; // beyond 32 bits, before or after the suffix: refused, not a fault
    }
}

int32_t FitToCluster(uint32_t bytesPerSector, uint32_t sectorsPerCluster, int32_t requested) {
    const uint64_t wide = static_cast<uint64_t>(bytesPerSector) * sectorsPerCluster;
    if (wide > 2147483647u)
        throw RunTimeFault(kFaultOverflow);
    const int32_t cluster = static_cast<int32_t>(wide);
    if (cluster == 0)
        throw RunTimeFault(kFaultDivisionByZero);
    if (cluster < requested) {
        if (requested % cluster == 0)
            return requested;
        return CheckedMul(cluster, CheckedAdd(requested / cluster, 1));
    }
    return cluster;
}

std::wstring ComposeBadSizeMessage(const Texts& t, const std::wstring& defaultSizeText,
                                   const std::wstring& exitCaption) {
    const std::wstring& crlf = t.txtLineBreak;
    return t.txtBadSizeHead + crlf + crlf + t.txtBadSizeDefault + defaultSizeText + t.txtSeparator +
           crlf + t.txtBadSizeExitHint + StripAccessKey(exitCaption) + t.txtBadSizeTail;
}

std::wstring DriveRefusalMessage(const Texts& t, const std::wstring& letter) {
    if (letter == t.txtIgnoredChar)
        return t.txtBadDrive;
    return letter + t.txtNoDiskInfo;
}

} // namespace corvale
