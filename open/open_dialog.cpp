#include "open/open_dialog.h"

#include "path/exact_path.h"
#include "win/file_dialog.h"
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
    FileDialogSetup setup;
    setup.owner = owner;
    setup.instance = instance;
    setup.filter = t.txtFilterName + t.txtNul + t.txtFilterPattern + t.txtNul + t.txtNul;
    setup.title = t.txtDialogTitle;
    setup.flags = OFN_PATHMUSTEXIST | OFN_DONTADDTORECENT;
    // Room for the longest path the system accepts, so that a long path chosen comes back
    // whole instead of as a failed dialog.
    setup.pathLength = kLongestPath;
    const std::optional<std::wstring> chosen = ShowFileDialog(FileDialogKind::Open, setup);
    if (!chosen)
        return std::nullopt;
    return WithoutStrayBlanks(*chosen,
                              [&t](const std::wstring& path) { return HasEntry(path, t); });
}

} // namespace corvale
