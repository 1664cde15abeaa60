#include "tests/support/silent_fifo.h"

#include <functional>

#include "tests/support/unix_shell.h"

namespace corvale::testing {

namespace {

// Wine answers GetFileAttributes and DeleteFile on a FIFO with an error; its directory
// search lists it.
bool Listed(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(path.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

// The shell gives no handle to wait on: what it does shows in the folder.
bool WaitFor(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 10000;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(10);
    }
    return true;
}

} // namespace

SilentFifo::SilentFifo(const std::wstring& path) : mPath(path) {
    const size_t separator = path.rfind(L'\\');
    if (separator == std::wstring::npos || Listed(path))
        return;
    const std::wstring folder = UnixPath(path.substr(0, separator));
    if (folder.empty())
        return;
    mUnixPath = folder + L"/" + path.substr(separator + 1);
    if (!StartUnixShell(L"mkfifo '" + mUnixPath + L"'") || !WaitFor([&] { return Listed(path); }))
        return;
    // Opened for reading and writing, the FIFO does not wait for a reader to come.
    mWriter = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
}

SilentFifo::~SilentFifo() {
    if (mWriter != INVALID_HANDLE_VALUE)
        CloseHandle(mWriter);
    if (!mUnixPath.empty() && StartUnixShell(L"rm -f '" + mUnixPath + L"'"))
        WaitFor([&] { return !Listed(mPath); });
}

} // namespace corvale::testing
