// The clipboard as another program uses it: read its text and its formats, leave a content of
// its own there, or hold it open.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace corvale::testing {

// What a test leaves on the clipboard before the program is asked to copy: a text no copy of
// the program's can be.
constexpr wchar_t kHeldClipboardText[] = L"held by the test before the program copied";

// The clipboard as another program sees it: its Unicode text, or nothing when it holds none.
std::optional<std::wstring> ClipboardText();
// Every format the clipboard holds, in the order the system lists them.
std::vector<UINT> ClipboardFormats();

// A format of the earlier owner's own (registered by name, as a program registers its private
// formats): no copy of the program's puts it there.
UINT EarlierOwnersFormat();

// Puts text on the clipboard as another program would, beside a small block in that
// program's own format (EarlierOwnersFormat), and leaves both there with no owner that could
// be asked to answer; true once the clipboard shows them.
bool LeaveOnClipboard(const std::wstring& text);
// The clipboard holds what LeaveOnClipboard left, text and private format alike.
bool ClipboardHoldsWhatWasLeft(const std::wstring& text);
// The clipboard holds the text and nothing but the formats the system makes from a Unicode
// text (the ANSI and OEM texts and the locale): nothing an earlier owner left.
bool ClipboardHoldsOnlyTheText(const std::wstring& text);

// The clipboard held open by another thread of the test, as a program that reads it holds
// it, until the holder goes.
class ClipboardHolder {
  public:
    ClipboardHolder();
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    // The clipboard is open in the holder's thread.
    bool Holds() const { return mHolds; }

  private:
    static DWORD WINAPI Hold(void* self);

    HANDLE mOpened = nullptr;
    HANDLE mRelease = nullptr;
    HANDLE mThread = nullptr;
    bool mHolds = false;
};

} // namespace corvale::testing
