// Only a file on a disk is timed: a read from a device, a pipe or the console can wait for
// ever on the window's one thread, and a folder has nothing to read.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace corvale {

// The code an open is refused with when it reached anything but a file on a disk; the
// system's text for it says that such a request is not supported.
constexpr DWORD kNotADiskFile = ERROR_NOT_SUPPORTED;

struct OpenedFile {
    UniqueFile file; // open only on a file on a disk
    DWORD error = 0; // GetLastError of a failed open, or kNotADiskFile
};

// What kind of object a handle reaches: GetFileType, or a stand-in for a kind of file the
// test machine has none of.
using FileTypeQuery = DWORD(WINAPI*)(HANDLE);

// Takes the handle CreateFile has just returned, before any other call is made: a failed
// open gives its GetLastError; a handle to a device, a pipe, the console or a folder is
// closed at once and gives kNotADiskFile.
OpenedFile TakeDiskFile(HANDLE opened, FileTypeQuery fileType = &GetFileType);

} // namespace corvale
