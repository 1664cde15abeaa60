#include "open/open_dialog.h"

#include <commdlg.h>

#include <vector>

#include "path/cut_at_nul.h"
#include "path/exact_path.h"
#include "win/handles.h"

namespace corvale {

namespace {

// Asked of the directory search, which lists even entries the attribute call cannot describe
// (a FIFO under Wine).
bool HasEntry(const std::wstring& path, const Texts& t) {
    WIN32_FIND_DATAW entry;
    const UniqueFind found(FindFirstFileW(ExactPathForm(path, t).c_str(), &entry));
    return found.valid();
}

} // namespace

std::optional<std::wstring> ShowOpenDialog(HWND owner, HINSTANCE instance, const Texts& t) {
    const std::wstring filter =
        t.txtFilterName + t.txtNul + t.txtFilterPattern + t.txtNul + t.txtNul;
    // Room for the longest path the system accepts, so that a long path chosen comes back
    // whole instead of as a failed dialog; a file name alone is never longer than MAX_PATH.
    std::vector<wchar_t> file(kLongestPath, L'\0');
    std::vector<wchar_t> fileTitle(MAX_PATH, L'\0');
    OPENFILENAMEW dialog{};
    // The older record layout, whose size differs between 32 and 64 bits.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.hInstance = instance;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrFileTitle = fileTitle.data();
    dialog.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    dialog.lpstrTitle = t.txtDialogTitle.c_str();
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_DONTADDTORECENT;
    if (!GetOpenFileNameW(&dialog))
        return std::nullopt;
    return WithoutStrayBlanks(CutAtNul(std::wstring(file.data(), file.size())),
                              [&t](const std::wstring& path) { return HasEntry(path, t); });
}

} // namespace corvale
