// Opening a file for a timed read: read-only, shared for reading, sequential scan.
#pragma once

#include <windows.h>

#include <string>

#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

// The flags every open of the program uses.
constexpr DWORD kOpenFlags = FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS;

HANDLE OpenForReadingW(const std::wstring& path);
HANDLE OpenForReadingA(const std::string& path);

struct DirectOpen {
    UniqueFile file;
    DWORD error = 0;   // GetLastError of the failed open
    std::wstring path; // the path opened; in the ANSI form, as it came back from the code page
};

// The open by path, with CreateFileW (a long path in its prefixed form) or, when unicode is
// false, CreateFileA on the path converted to the ANSI code page.
DirectOpen OpenDirect(const std::wstring& path, bool unicode, const Texts& t);

} // namespace corvale
