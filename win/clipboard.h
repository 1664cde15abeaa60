// Unicode text onto the system's clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>

#include "win/clipboard_put.h"

namespace corvale {

// Puts a text of length characters, which fill writes with its closing NUL into the memory
// it is given (length + 1 characters), on the clipboard as CF_UNICODETEXT for owner, in place
// of everything the clipboard held. fill returns false when it could not write the text; the
// clipboard is then left as it was, as it is whenever the memory cannot be had or the
// clipboard cannot be opened.
ClipboardPut PutClipboardText(HWND owner, size_t length,
                              const std::function<bool(wchar_t*, size_t)>& fill);

} // namespace corvale
