#include "open/open_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <iterator>

#include "open/cut_at_nul.h"

namespace corvale {

std::optional<std::wstring> ShowOpenDialog(HWND owner, HINSTANCE instance, const Texts& t) {
    const std::wstring filter =
        t.txtFilterName + t.txtNul + t.txtFilterPattern + t.txtNul + t.txtNul;
    wchar_t file[260];
    wchar_t fileTitle[260];
    std::fill(std::begin(file), std::end(file), L'\0');
    std::fill(std::begin(fileTitle), std::end(fileTitle), L'\0');
    OPENFILENAMEW dialog{};
    // The older record layout, whose size differs between 32 and 64 bits.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.hInstance = instance;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = ARRAYSIZE(file);
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = ARRAYSIZE(fileTitle);
    dialog.lpstrTitle = t.txtDialogTitle.c_str();
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_DONTADDTORECENT;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return TrimBlanks(CutAtNul(std::wstring(file, ARRAYSIZE(file))));
}

} // namespace corvale
