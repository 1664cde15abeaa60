// The kernel32 functions that Windows 2000 added. The program takes them at run time, so that
// an older system still loads it and can be told, in the program's own words, why it cannot run.
#pragma once

#include <windows.h>

#include <string>

namespace corvale {

struct Nt5FunctionNames {
    std::wstring library, fileSize, memoryStatus;
};

// Looks each function up once in the library, which the program imports from and so is
// loaded. Returns the name of the first one the system lacks, or the empty text when it has
// them all; a later call looks them up again.
std::wstring LoadNt5Functions(const Nt5FunctionNames& names);

// GetFileSizeEx and GlobalMemoryStatusEx as looked up. Before a look-up that found them, each
// fails with ERROR_PROC_NOT_FOUND and leaves its record as it was.
BOOL FileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL MemoryStatusEx(MEMORYSTATUSEX* status);

} // namespace corvale
