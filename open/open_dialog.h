// The system's open-file dialog, set up for choosing the file to time.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "text/catalogue.h"

namespace corvale {

// The path the user chose, or nothing when the dialog was cancelled or failed.
std::optional<std::wstring> ShowOpenDialog(HWND owner, HINSTANCE instance, const Texts& t);

} // namespace corvale
