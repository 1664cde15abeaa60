#include "win/file_dialog.h"

#include <algorithm>

namespace corvale {

OPENFILENAMEW FileDialogRecord(const FileDialogSetup& setup, std::vector<wchar_t>& file) {
    file.assign(std::max<size_t>(setup.pathLength, 1), L'\0');
    setup.initialName.copy(file.data(), std::min(setup.initialName.size(), file.size() - 1));
    OPENFILENAMEW dialog{};
    // The older record layout, whose size differs between 32 and 64 bits.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = setup.owner;
    dialog.hInstance = setup.instance;
    dialog.lpstrFilter = setup.filter.c_str();
    // The filter's first type is the one the dialog starts with.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = setup.title.c_str();
    dialog.Flags = setup.flags;
    dialog.lpstrDefExt = setup.defaultExtension.empty() ? nullptr : setup.defaultExtension.c_str();
    return dialog;
}

std::optional<std::wstring> ShowFileDialog(FileDialogKind kind, const FileDialogSetup& setup) {
    std::vector<wchar_t> file;
    OPENFILENAMEW dialog = FileDialogRecord(setup, file);
    const BOOL chosen =
        kind == FileDialogKind::Open ? GetOpenFileNameW(&dialog) : GetSaveFileNameW(&dialog);
    if (!chosen)
        return std::nullopt;
    // The path ends at its NUL, short of the buffer's end.
    return std::wstring(file.begin(), std::find(file.begin(), file.end(), L'\0'));
}

} // namespace corvale
