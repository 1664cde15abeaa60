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

ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill) {
    SystemClipboard clipboard(owner);
    return PutOnClipboard(clipboard, length, fill);
}

} // namespace corvale
