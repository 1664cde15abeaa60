#include "tests/support/clipboard.h"

#include <cstring>
#include <functional>

namespace corvale::testing {

namespace {

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(10);
    }
    return true;
}

} // namespace

std::optional<std::wstring> ClipboardText() {
    // Another program may hold the clipboard open for a moment.
    if (!WaitFor([] { return OpenClipboard(nullptr) != FALSE; }, 5000))
        return std::nullopt;
    std::optional<std::wstring> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            const size_t limit = GlobalSize(data) / sizeof(wchar_t);
            size_t length = 0;
            while (length < limit && chars[length] != L'\0')
                ++length;
            text = std::wstring(chars, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool LeaveOnClipboard(const std::wstring& text) {
    // A clipboard opened without a window cannot be given data; the window goes again at
    // once, so that the program's copy never waits for this thread to answer it.
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window)
        return false;
    bool set = false;
    if (WaitFor([&] { return OpenClipboard(window) != FALSE; }, 5000)) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        if (memory) {
            memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
            GlobalUnlock(memory);
            set = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory);
            if (!set)
                GlobalFree(memory);
        }
        CloseClipboard();
    }
    DestroyWindow(window);
    return set && ClipboardText() == text;
}

} // namespace corvale::testing
