// Opening a file for a timed read: read-only, shared for reading, sequential scan.
#pragma once

#include <windows.h>

#include <string>

#include "open/disk_file.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

// The flags every open of the program uses.
constexpr DWORD kOpenFlags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS;

// Every open of the program: the handle is kept only when it is a file on a disk.
OpenedFile OpenForReadingW(const std::wstring& path);
OpenedFile OpenForReadingA(const std::string& path);

struct DirectOpen {
    UniqueFile file;
    DWORD error = 0;   // GetLastError of the failed open, or kNotADiskFile
    std::wstring path; // the path opened; in the ANSI form, as it came back from the code page
};

// The open by path, with CreateFileW (in the exact form of ExactPathForm) or, when unicode is
// false, CreateFileA on the path converted to the ANSI code page (in the form above).
DirectOpen OpenDirect(const std::wstring& path, bool unicode, const Texts& t);

} // namespace corvale
