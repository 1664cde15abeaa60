// The clipboard as another program uses it: read its text, or leave a text of its own there.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace corvale::testing {

// What a test leaves on the clipboard before the program is asked to copy: a text no copy of
// the program's can be.
constexpr wchar_t kHeldClipboardText[] = L"held by the test before the program copied";

// The clipboard as another program sees it: its Unicode text, or nothing when it holds none.
std::optional<std::wstring> ClipboardText();
// Puts text on the clipboard as another program would, and leaves it there with no owner
// that could be asked to answer; true once the clipboard shows it.
bool LeaveOnClipboard(const std::wstring& text);

} // namespace corvale::testing
