#include "tests/support/clipboard.h"

#include <algorithm>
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

// Another program may hold the clipboard open for a moment.
bool OpenForReading() {
    return WaitFor([] { return OpenClipboard(nullptr) != FALSE; }, 5000);
}

HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory) {
        memcpy(GlobalLock(memory), bytes, size);
        GlobalUnlock(memory);
    }
    return memory;
}

const char kEarlierOwnersBytes[] = "an earlier owner's own data";

} // namespace

std::optional<std::wstring> ClipboardText() {
    if (!OpenForReading())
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

std::vector<UINT> ClipboardFormats() {
    std::vector<UINT> formats;
    if (!OpenForReading())
        return formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    CloseClipboard();
    return formats;
}

UINT EarlierOwnersFormat() {
    static const UINT format = RegisterClipboardFormatW(L"Corvale tests: an earlier owner's own");
    return format;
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
        HGLOBAL chars = Block(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        HGLOBAL own = Block(kEarlierOwnersBytes, sizeof kEarlierOwnersBytes);
        set = chars && own && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, chars);
        if (set)
            chars = nullptr;
        set = set && SetClipboardData(EarlierOwnersFormat(), own);
        if (set)
            own = nullptr;
        for (HGLOBAL left : {chars, own})
            if (left)
                GlobalFree(left);
        CloseClipboard();
    }
    DestroyWindow(window);
    return set && ClipboardHoldsWhatWasLeft(text);
}

bool ClipboardHoldsWhatWasLeft(const std::wstring& text) {
    if (ClipboardText() != text)
        return false;
    if (!OpenForReading())
        return false;
    bool whole = false;
    if (HANDLE data = GetClipboardData(EarlierOwnersFormat())) {
        if (const void* bytes = GlobalLock(data)) {
            whole = GlobalSize(data) >= sizeof kEarlierOwnersBytes &&
                    memcmp(bytes, kEarlierOwnersBytes, sizeof kEarlierOwnersBytes) == 0;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return whole;
}

bool ClipboardHoldsOnlyTheText(const std::wstring& text) {
    if (ClipboardText() != text)
        return false;
    const UINT derived[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_LOCALE};
    const std::vector<UINT> formats = ClipboardFormats();
    return !formats.empty() && std::all_of(formats.begin(), formats.end(), [&](UINT format) {
        return std::find(std::begin(derived), std::end(derived), format) != std::end(derived);
    });
}

ClipboardHolder::ClipboardHolder()
    : mOpened(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      mRelease(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (!mOpened || !mRelease)
        return;
    mThread = CreateThread(nullptr, 0, Hold, this, 0, nullptr);
    if (mThread)
        WaitForSingleObject(mOpened, 10000);
}

ClipboardHolder::~ClipboardHolder() {
    if (mThread) {
        SetEvent(mRelease);
        WaitForSingleObject(mThread, 10000);
        CloseHandle(mThread);
    }
    for (HANDLE event : {mOpened, mRelease})
        if (event)
            CloseHandle(event);
}

DWORD WINAPI ClipboardHolder::Hold(void* param) {
    auto* self = static_cast<ClipboardHolder*>(param);
    self->mHolds = OpenForReading();
    SetEvent(self->mOpened);
    WaitForSingleObject(self->mRelease, INFINITE);
    if (self->mHolds)
        CloseClipboard();
    return 0;
}

} // namespace corvale::testing
