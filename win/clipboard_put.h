// The order in which a text, or several formats of one thing, go onto the clipboard, apart from
// the system calls that do it: whatever can fail for want of memory is done before the
// clipboard is opened, and the clipboard is emptied, so that they are all it holds, only once
// nothing is left to do but hand them over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvale {

struct ClipboardPut {
    bool done = false;
    bool noRoom = false;  // no memory for the text, or fill could not write it: never opened
    bool emptied = false; // the failure came after the clipboard was emptied: what it held is gone
    uint32_t error = 0;   // the system's code for the call that failed
};

// Hands count items, all made before, to the clipboard in one opening, in place of everything
// it held. Clipboard makes the system's calls:
//   bool Open(), bool Empty()             the clipboard opened, and emptied and taken over
//   bool Give(size_t item)                an item handed to the clipboard, which keeps it
//   void Close()
//   uint32_t Error()                      the system's code for the call that just failed
template <typename Clipboard> ClipboardPut HandOver(Clipboard& clipboard, size_t count) {
    ClipboardPut put;
    if (!clipboard.Open()) {
        put.error = clipboard.Error();
        return put;
    }
    // Emptied, so that nothing an earlier owner left stays beside the items and the clipboard
    // is this program's to fill.
    if (!clipboard.Empty()) {
        put.error = clipboard.Error();
        clipboard.Close();
        return put;
    }
    for (size_t item = 0; item < count; ++item) {
        if (!clipboard.Give(item)) {
            put.emptied = true;
            put.error = clipboard.Error();
            clipboard.Close();
            return put;
        }
    }
    clipboard.Close();
    put.done = true;
    return put;
}

// Puts a text of length characters on the clipboard. fill writes the text and its closing NUL
// into the memory it is given (length + 1 characters) and returns false when it could not.
// Clipboard makes HandOver's calls, the text its one item, and
//   wchar_t* Allocate(size_t characters)  memory for the text, ready to write; null if none
//   void Unlock()                         the writing is done
// and frees the memory unless Give took it.
template <typename Clipboard, typename Fill>
ClipboardPut PutOnClipboard(Clipboard& clipboard, size_t length, Fill&& fill) {
    ClipboardPut put;
    // The text and its closing NUL; the caller keeps length far below what would overflow.
    const size_t characters = length + 1;
    wchar_t* text = clipboard.Allocate(characters);
    if (!text) {
        put.noRoom = true;
        put.error = clipboard.Error();
        return put;
    }
    const bool filled = fill(text, characters);
    clipboard.Unlock();
    if (!filled) {
        put.noRoom = true;
        return put;
    }
    return HandOver(clipboard, 1);
}

} // namespace corvale
