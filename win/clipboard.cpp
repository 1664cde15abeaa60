#include "win/clipboard.h"

#include "win/handles.h"

namespace corvale {

namespace {

// The system's clipboard calls, in the shape PutOnClipboard takes them.
class SystemClipboard {
  public:
    explicit SystemClipboard(HWND owner) : mOwner(owner) {}

    wchar_t* Allocate(size_t characters) {
        mMemory.reset(GlobalAlloc(GMEM_MOVEABLE, characters * sizeof(wchar_t)));
        return mMemory ? static_cast<wchar_t*>(GlobalLock(mMemory.get())) : nullptr;
    }
    void Unlock() { GlobalUnlock(mMemory.get()); }
    bool Open() { return OpenClipboard(mOwner) != FALSE; }
    bool Empty() { return EmptyClipboard() != FALSE; }
    bool Give() {
        if (!SetClipboardData(CF_UNICODETEXT, mMemory.get()))
            return false;
        // The clipboard owns the memory from here on.
        mMemory.release();
        return true;
    }
    void Close() { CloseClipboard(); }
    uint32_t Error() const { return GetLastError(); }

  private:
    HWND mOwner;
    UniqueGlobal mMemory;
};

} // namespace

bool FollowClipboard(HWND window, const std::wstring& library, const std::wstring& function) {
    using AddListenerFn = BOOL(WINAPI*)(HWND);
    HMODULE module = GetModuleHandleW(library.c_str());
    if (!module)
        return false;
    // Export names are plain ASCII; GetProcAddress takes them only in that form.
    std::string name;
    for (const wchar_t c : function)
        name += static_cast<char>(c);
    // A function pointer type of its own, as the system hands it over.
    const auto addListener = reinterpret_cast<AddListenerFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, name.c_str())));
    return addListener && addListener(window);
}

LetGo LetGoOfClipboardText(HWND window) {
    if (GetClipboardOwner() == window)
        return LetGo::Owned;
    if (!OpenClipboard(window))
        return LetGo::Busy;
    CloseClipboard();
    return LetGo::Done;
}

ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill) {
    SystemClipboard clipboard(owner);
    return PutOnClipboard(clipboard, length, fill);
}

} // namespace corvale
