// Unicode text, or several formats of one thing, onto the system's clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "win/clipboard_put.h"

namespace corvale {

// Puts a text of length characters, which fill writes with its closing NUL into the memory
// it is given (length + 1 characters), on the clipboard as CF_UNICODETEXT for owner, in place
// of everything the clipboard held. fill returns false when it could not write the text; the
// clipboard is then left as it was, as it is whenever the memory cannot be had or the
// clipboard cannot be opened.
ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill);

// One format of what is copied, made before the clipboard is opened: a moveable memory block,
// or for CF_ENHMETAFILE a metafile. Freed when it goes, unless the clipboard took it.
class ClipboardItem {
  public:
    ClipboardItem(UINT format, HANDLE handle) : mFormat(format), mHandle(handle) {}
    ClipboardItem(ClipboardItem&& other) noexcept
        : mFormat(other.mFormat), mHandle(other.Release()) {}
    ClipboardItem& operator=(ClipboardItem&&) = delete;
    ~ClipboardItem();

    UINT Format() const { return mFormat; }
    HANDLE Handle() const { return mHandle; }
    HANDLE Release() {
        HANDLE handle = mHandle;
        mHandle = nullptr;
        return handle;
    }

  private:
    UINT mFormat;
    HANDLE mHandle;
};

// A text and its closing NUL as a CF_UNICODETEXT item; its handle is null when there is no
// memory for it.
ClipboardItem TextItem(const std::wstring& text);

// Puts every item on the clipboard for owner in one opening, in place of everything it held.
// An item without a handle (no memory for it) puts nothing there: noRoom, and the clipboard
// is left as it was, as it is whenever it cannot be opened.
ClipboardPut PutClipboardItems(HWND owner, std::vector<ClipboardItem>& items);
// WM_CLIPBOARDUPDATE: posted after each change of the clipboard to a window that follows it.
constexpr UINT kMsgClipboardUpdate = 0x031D;

// Has the system post window kMsgClipboardUpdate after each change of the clipboard, through
// function of library (a library the program imports from), where the system has it (Windows
// Vista and later); false where it has not.
bool FollowClipboard(HWND window, const std::wstring& library, const std::wstring& function);

// Once another program has taken the clipboard over from window, opens and closes it, so that
// the system lets go of what it keeps in this process of the text window put there: Wine keeps
// the owner's memory of it until the owner's process next opens the clipboard.
enum class LetGo {
    Owned, // window owns the clipboard: nothing to let go of
    Done,
    Busy // another program holds the clipboard open: nothing was let go of yet
};
LetGo LetGoOfClipboardText(HWND window);

} // namespace corvale
