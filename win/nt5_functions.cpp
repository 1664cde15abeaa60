#include "win/nt5_functions.h"

namespace corvale {
namespace {

using FileSizeExFn = BOOL(WINAPI*)(HANDLE, PLARGE_INTEGER);
using MemoryStatusExFn = BOOL(WINAPI*)(LPMEMORYSTATUSEX);

FileSizeExFn gFileSizeEx = nullptr;
MemoryStatusExFn gMemoryStatusEx = nullptr;

// The export names are plain ASCII; GetProcAddress takes them only in that form.
std::string AsciiName(const std::wstring& name) {
    std::string out;
    for (wchar_t c : name)
        out += static_cast<char>(c);
    return out;
}

template <typename Fn> Fn Lookup(HMODULE library, const std::wstring& name) {
    if (!library)
        return nullptr;
    // A function pointer type of its own for each export, as the system hands it over.
    return reinterpret_cast<Fn>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, AsciiName(name).c_str())));
}

} // namespace

std::wstring LoadNt5Functions(const Nt5FunctionNames& names) {
    HMODULE library = GetModuleHandleW(names.library.c_str());
    gFileSizeEx = Lookup<FileSizeExFn>(library, names.fileSize);
    gMemoryStatusEx = Lookup<MemoryStatusExFn>(library, names.memoryStatus);
    if (!gFileSizeEx)
        return names.fileSize;
    if (!gMemoryStatusEx)
        return names.memoryStatus;
    return std::wstring();
}

BOOL FileSizeEx(HANDLE file, LARGE_INTEGER* size) {
    if (!gFileSizeEx) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return gFileSizeEx(file, size);
}

BOOL MemoryStatusEx(MEMORYSTATUSEX* status) {
    if (!gMemoryStatusEx) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return gMemoryStatusEx(status);
}

} // namespace corvale
