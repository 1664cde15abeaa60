#include "lines_out/save_dialog.h"

#include "path/exact_path.h"
#include "win/file_dialog.h"

namespace corvale {

std::optional<std::wstring> ShowSaveDialog(HWND owner, HINSTANCE instance, const Texts& t,
                                           const SaveDialogKind& kind) {
    FileDialogSetup setup;
    setup.owner = owner;
    setup.instance = instance;
    // The kind's own files first, so that a name typed without an extension gets its one.
    setup.filter = kind.filterName + t.txtNul + kind.filterPattern + t.txtNul + t.txtFilterName +
                   t.txtNul + t.txtFilterPattern + t.txtNul + t.txtNul;
    setup.title = kind.title;
    // The dialog asks before an existing file is replaced; it creates no file of its own
    // (the save reports what stops the writing, in the program's words).
    setup.flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                  OFN_NOREADONLYRETURN | OFN_NOTESTFILECREATE | OFN_DONTADDTORECENT;
    setup.defaultExtension = kind.extension;
    setup.initialName = kind.suggestedName;
    setup.pathLength = kLongestPath;
    return ShowFileDialog(FileDialogKind::Save, setup);
}

} // namespace corvale
