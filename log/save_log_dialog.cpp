#include "log/save_log_dialog.h"

#include <commdlg.h>

#include <vector>

#include "open/cut_at_nul.h"
#include "open/exact_path.h"

namespace corvale {

std::optional<std::wstring> ShowSaveLogDialog(HWND owner, HINSTANCE instance, const Texts& t) {
    // Text files first, so that a name typed without an extension gets the text one.
    const std::wstring filter = t.txtTextFilterName + t.txtNul + t.txtTextFilterPattern + t.txtNul +
                                t.txtFilterName + t.txtNul + t.txtFilterPattern + t.txtNul +
                                t.txtNul;
    std::vector<wchar_t> file(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    // The older record layout, whose size differs between 32 and 64 bits.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.hInstance = instance;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = t.txtSaveDialogTitle.c_str();
    dialog.lpstrDefExt = t.txtTextExtension.c_str();
    // The dialog asks before an existing file is replaced; it creates no file of its own
    // (the save reports what stops the writing, in the program's words).
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOREADONLYRETURN | OFN_NOTESTFILECREATE | OFN_DONTADDTORECENT;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return CutAtNul(std::wstring(file.data(), file.size()));
}

} // namespace corvale
