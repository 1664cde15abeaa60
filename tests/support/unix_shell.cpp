#include "tests/support/unix_shell.h"

namespace corvale::testing {

namespace {

using ToUnixName = char*(CDECL*)(const wchar_t*);
using ToDosName = wchar_t*(CDECL*)(const char*);

template <typename F> F WineExport(const char* name) {
    const FARPROC p = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name);
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

std::wstring DosPath(const char* unixPath) {
    const auto convert = WineExport<ToDosName>("wine_get_dos_file_name");
    wchar_t* name = convert ? convert(unixPath) : nullptr;
    std::wstring out = name ? name : L"";
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

} // namespace

bool UnderWine() {
    return WineExport<ToUnixName>("wine_get_unix_file_name") &&
           WineExport<ToDosName>("wine_get_dos_file_name");
}

std::wstring UnixPath(const std::wstring& windowsPath) {
    const auto convert = WineExport<ToUnixName>("wine_get_unix_file_name");
    char* name = convert ? convert(windowsPath.c_str()) : nullptr;
    std::wstring out;
    if (name) {
        const int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
        if (n > 1) {
            out.resize(static_cast<size_t>(n));
            MultiByteToWideChar(CP_UTF8, 0, name, -1, out.data(), n);
            out.resize(static_cast<size_t>(n - 1));
        }
    }
    HeapFree(GetProcessHeap(), 0, name);
    return out;
}

std::wstring UnixProcessId() {
    // The first field of the process's own status file, read through drive Z:.
    HANDLE file = CreateFileW(L"Z:\\proc\\self\\stat", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::wstring();
    char head[32] = {};
    DWORD got = 0;
    const BOOL read = ReadFile(file, head, sizeof head - 1, &got, nullptr);
    CloseHandle(file);
    std::wstring pid;
    for (DWORD i = 0; read && i < got && head[i] >= '0' && head[i] <= '9'; ++i)
        pid += static_cast<wchar_t>(head[i]);
    return pid;
}

bool StartUnixShell(const std::wstring& script, DWORD* error) {
    const std::wstring shell = DosPath("/bin/sh");
    std::wstring commandLine = L"sh -c \"" + script + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (shell.empty() || !CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                         0, nullptr, nullptr, &si, &pi)) {
        if (error)
            *error = shell.empty() ? ERROR_FILE_NOT_FOUND : GetLastError();
        return false;
    }
    if (pi.hProcess)
        CloseHandle(pi.hProcess);
    if (pi.hThread)
        CloseHandle(pi.hThread);
    return true;
}

} // namespace corvale::testing
