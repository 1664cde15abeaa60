#include "win/clipboard.h"

#include "win/handles.h"

namespace corvale {

namespace {

// The clipboard opened for owner, closed again on every way out.
class OpenedClipboard {
  public:
    explicit OpenedClipboard(HWND owner) : mOpen(OpenClipboard(owner) != FALSE) {}
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (mOpen)
            CloseClipboard();
    }
    explicit operator bool() const { return mOpen; }

  private:
    bool mOpen;
};

} // namespace

ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill) {
    ClipboardPut put;
    // The text and its closing NUL; the caller keeps length far below what would overflow.
    const size_t characters = length + 1;
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, characters * sizeof(wchar_t)));
    if (!memory.get()) {
        put.noRoom = true;
        put.error = GetLastError();
        return put;
    }
    auto* text = static_cast<wchar_t*>(GlobalLock(memory.get()));
    if (!text) {
        put.noRoom = true;
        put.error = GetLastError();
        return put;
    }
    const bool filled = fill(text, characters);
    GlobalUnlock(memory.get());
    if (!filled) {
        put.noRoom = true;
        return put;
    }

    // Opened only once the text is whole, so that a refused copy leaves the clipboard alone.
    OpenedClipboard clipboard(owner);
    if (!clipboard || !EmptyClipboard()) {
        put.error = GetLastError();
        return put;
    }
    if (!SetClipboardData(CF_UNICODETEXT, memory.get())) {
        put.error = GetLastError();
        return put;
    }
    // The clipboard owns the memory from here on.
    memory.release();
    put.done = true;
    return put;
}

} // namespace corvale
