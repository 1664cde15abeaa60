// The system's save dialog, set up for saving the log as a text file.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The path the user chose to save to (already confirmed where it names an existing file), or
// nothing when the dialog was cancelled or failed.
std::optional<std::wstring> ShowSaveLogDialog(HWND owner, HINSTANCE instance, const Texts& t);

} // namespace corvale
