#include "text/ansi_text.h"

#include <windows.h>

namespace corvale {

AnsiText ToAnsiExact(const std::wstring& text) {
    if (text.empty())
        return {std::string(), true};
    const int wideLength = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength,
                                      nullptr, 0, nullptr, &usedDefault);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, out.data(), n,
                            nullptr, &usedDefault);
    const bool exact = n > 0 && !usedDefault && FromAnsi(out) == text;
    return {out, exact};
}

std::wstring FromAnsi(const std::string& text) {
    if (text.empty())
        return std::wstring();
    const int length = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), length, out.data(), n);
    return out;
}

bool NamesEqualIgnoringCase(std::wstring a, std::wstring b) {
    // Character by character after upper-casing, as the file system compares names; no locale
    // is asked, so this works on every system the program runs on.
    if (a.size() != b.size())
        return false;
    if (!a.empty()) {
        CharUpperBuffW(a.data(), static_cast<DWORD>(a.size()));
        CharUpperBuffW(b.data(), static_cast<DWORD>(b.size()));
    }
    return a == b;
}

} // namespace corvale
