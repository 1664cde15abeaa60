#include "tests/e2e/mapped_drive.h"

#include <windows.h>

#include <cstdlib>

#include "tests/e2e/driver.h"
#include "tests/support/unix_shell.h"

namespace corvale::testing {

std::wstring UnixFolder(const std::wstring& windowsFolder) {
    std::wstring folder = windowsFolder;
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    return UnixPath(folder);
}

int RunUnixScript(const TempFolder& scratch, const std::wstring& script) {
    static int serial = 0;
    const std::wstring name = L"shell-" + std::to_wstring(++serial) + L".status";
    const std::wstring unixStatus = UnixFolder(scratch.Path()) + L"/" + name;
    if (unixStatus.size() <= name.size() + 1)
        return -1;
    if (!StartUnixShell(L"(" + script + L") >/dev/null 2>&1; echo $? >'" + unixStatus +
                        L".part' && mv '" + unixStatus + L".part' '" + unixStatus + L"'"))
        return -1;
    const std::wstring status = scratch.Path() + name;
    if (!WaitUntil([&] { return GetFileAttributesW(status.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   30000))
        return -1;
    int code = -1;
    HANDLE file = CreateFileW(status.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char text[16] = {};
        DWORD got = 0;
        if (ReadFile(file, text, sizeof text - 1, &got, nullptr) && got > 0)
            code = std::atoi(text);
        CloseHandle(file);
    }
    DeleteFileW(status.c_str());
    return code;
}

MappedDrive::MappedDrive(const TempFolder& scratch, const std::wstring& windowsFolder)
    : mScratch(scratch) {
    const std::wstring target = UnixFolder(windowsFolder);
    mMapped = !target.empty() &&
              RunUnixScript(mScratch, L"cd ${WINEPREFIX:-$HOME/.wine}/dosdevices && ln -sfn '" +
                                          target + L"' y:") == 0;
}

MappedDrive::~MappedDrive() {
    RunUnixScript(mScratch, L"rm -f ${WINEPREFIX:-$HOME/.wine}/dosdevices/y:");
}

} // namespace corvale::testing
