#include "log/save_log_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "path/cut_at_nul.h"
#include "path/exact_path.h"

namespace corvale {

SaveDialogKind LogSaveKind(const Texts& t) {
    return {t.txtSaveDialogTitle, t.txtTextFilterName, t.txtTextFilterPattern, t.txtTextExtension,
            t.txtEmpty};
}

SaveDialogKind RunsSaveKind(const Texts& t) {
    return {t.txtRunsSaveDialogTitle, t.txtRunsFilterName, t.txtRunsFilterPattern,
            t.txtRunsExtension, t.txtRunsFileName + t.txtSelfEntry + t.txtRunsExtension};
}

std::optional<std::wstring> ShowSaveLogDialog(HWND owner, HINSTANCE instance, const Texts& t,
                                              const SaveDialogKind& kind) {
    // The kind's own files first, so that a name typed without an extension gets its one.
    const std::wstring filter = kind.filterName + t.txtNul + kind.filterPattern + t.txtNul +
                                t.txtFilterName + t.txtNul + t.txtFilterPattern + t.txtNul +
                                t.txtNul;
    std::vector<wchar_t> file(kLongestPath, L'\0');
    kind.suggestedName.copy(file.data(), std::min(kind.suggestedName.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    // The older record layout, whose size differs between 32 and 64 bits.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.hInstance = instance;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = kind.title.c_str();
    dialog.lpstrDefExt = kind.extension.c_str();
    // The dialog asks before an existing file is replaced; it creates no file of its own
    // (the save reports what stops the writing, in the program's words).
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOREADONLYRETURN | OFN_NOTESTFILECREATE | OFN_DONTADDTORECENT;
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return CutAtNul(std::wstring(file.data(), file.size()));
}

} // namespace corvale
