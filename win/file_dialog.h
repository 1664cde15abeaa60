// The system's open and save dialogs, filled in one way: what a dialog of the program offers,
// and the path the user chose.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <vector>

namespace corvale {

enum class FileDialogKind { Open, Save };

// What the dialog shows and starts from.
struct FileDialogSetup {
    HWND owner = nullptr;
    HINSTANCE instance = nullptr;
    std::wstring filter; // pairs of a name and its patterns, each ended by a NUL, then one NUL
    std::wstring title;
    DWORD flags = 0;
    std::wstring defaultExtension; // added to a name typed without one; empty: none
    std::wstring initialName;      // in the name box at the start; empty: none
    size_t pathLength = MAX_PATH;  // the longest path the dialog may return, with its NUL
};

// The record the dialog is called with, over file (the setup's path length, holding the
// initial name as far as it fits before its NUL). It points into setup and file, which must
// outlive it.
OPENFILENAMEW FileDialogRecord(const FileDialogSetup& setup, std::vector<wchar_t>& file);

// The path the user chose, or nothing when the dialog was cancelled or failed.
std::optional<std::wstring> ShowFileDialog(FileDialogKind kind, const FileDialogSetup& setup);

} // namespace corvale
