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
    bool Give(size_t) {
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

// The system's clipboard calls for items made before.
class ItemsClipboard {
  public:
    ItemsClipboard(HWND owner, std::vector<ClipboardItem>& items) : mOwner(owner), mItems(items) {}

    bool Open() { return OpenClipboard(mOwner) != FALSE; }
    bool Empty() { return EmptyClipboard() != FALSE; }
    bool Give(size_t item) {
        ClipboardItem& given = mItems[item];
        if (!SetClipboardData(given.Format(), given.Handle()))
            return false;
        // The clipboard owns it from here on.
        given.Release();
        return true;
    }
    void Close() { CloseClipboard(); }
    uint32_t Error() const { return GetLastError(); }

  private:
    HWND mOwner;
    std::vector<ClipboardItem>& mItems;
};

} // namespace

ClipboardItem::~ClipboardItem() {
    if (!mHandle)
        return;
    if (mFormat == CF_ENHMETAFILE)
        DeleteEnhMetaFile(static_cast<HENHMETAFILE>(mHandle));
    else
        GlobalFree(mHandle);
}

ClipboardItem TextItem(const std::wstring& text) {
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory) {
        if (auto* characters = static_cast<wchar_t*>(GlobalLock(memory))) {
            text.copy(characters, text.size());
            characters[text.size()] = L'\0';
            GlobalUnlock(memory);
        } else {
            GlobalFree(memory);
            memory = nullptr;
        }
    }
    return ClipboardItem(CF_UNICODETEXT, memory);
}

ClipboardPut PutClipboardItems(HWND owner, std::vector<ClipboardItem>& items) {
    for (const ClipboardItem& item : items) {
        if (!item.Handle()) {
            ClipboardPut put;
            put.noRoom = true;
            put.error = ERROR_NOT_ENOUGH_MEMORY;
            return put;
        }
    }
    ItemsClipboard clipboard(owner, items);
    return HandOver(clipboard, items.size());
}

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
