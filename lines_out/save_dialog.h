// The system's save dialog, set up for saving lines as a file of one kind.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// What the dialog offers: its title, its file type (listed first, so that a name typed without
// an extension gets this one) and the name it suggests (empty: none).
struct SaveDialogKind {
    const std::wstring& title;
    const std::wstring& filterName;
    const std::wstring& filterPattern;
    const std::wstring& extension;
    std::wstring suggestedName;
};

// The path the user chose to save to (already confirmed where it names an existing file), or
// nothing when the dialog was cancelled or failed.
std::optional<std::wstring> ShowSaveDialog(HWND owner, HINSTANCE instance, const Texts& t,
                                           const SaveDialogKind& kind);

} // namespace corvale
