// Unicode text onto the system's clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>

namespace corvale {

struct ClipboardPut {
    bool done = false;
    bool noRoom = false; // no memory for the text, or fill found it too small
    DWORD error = 0;     // GetLastError of the call that failed
};

// Puts a text of length characters, which fill writes with its closing NUL into the memory
// it is given (length + 1 characters), on the clipboard as CF_UNICODETEXT for owner. fill
// returns false when it could not write the text; the clipboard is then left as it was, as it
// is whenever the memory cannot be had.
ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill);

} // namespace corvale
