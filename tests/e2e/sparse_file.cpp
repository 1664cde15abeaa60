#include "tests/e2e/sparse_file.h"

#include <windows.h>

#include "tests/e2e/driver.h"
#include "tests/support/unix_shell.h"

namespace corvale::testing {

namespace {

bool SetLengthOf(const std::wstring& path, uint64_t length, DWORD disposition) {
    HANDLE file = CreateFileW(path.c_str(),
                              disposition == CREATE_ALWAYS ? GENERIC_WRITE : FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILE_END_OF_FILE_INFO info{};
    info.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    const bool set =
        SetFileInformationByHandle(file, FileEndOfFileInfo, &info, sizeof info) != FALSE;
    CloseHandle(file);
    return set;
}

// A folder of its own in the memory file system. Wine's process ids repeat in every prefix,
// so a name that another prefix's test took is passed over, not shared.
std::wstring MakeMemoryFolder(const std::wstring& memory) {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    for (unsigned serial = 0; serial < 1000; ++serial) {
        const std::wstring folder = memory + L"corvale-" + std::to_wstring(GetCurrentProcessId()) +
                                    L"-" + std::to_wstring(counter.QuadPart) + L"-" +
                                    std::to_wstring(serial) + L"\\";
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return std::wstring();
}

} // namespace

// Kept where reading its holes costs the least: in memory when the system has a memory file
// system (no disk, and no page cache filled with zeros), in the test's folder otherwise. The
// open dialog does not browse the system's device folders: the file is chosen through a link
// in the test's folder.
SparseFile::SparseFile(const TempFolder& folder, const std::wstring& name, uint64_t size) {
    mPath = folder.Path() + name;
    const std::wstring memory = L"Z:\\dev\\shm\\";
    const DWORD attributes = GetFileAttributesW(memory.c_str());
    if (UnderWine() && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        mMemoryFolder = MakeMemoryFolder(memory);
        if (!mMemoryFolder.empty())
            mTarget = mMemoryFolder + name;
    }
    if (!SetLengthOf(mTarget.empty() ? mPath : mTarget, size, CREATE_ALWAYS)) {
        mPath.clear();
        return;
    }
    if (!mTarget.empty()) {
        const std::wstring script =
            L"ln -s '" + UnixPath(mTarget) + L"' '" + UnixPath(folder.Path()) + name + L"'";
        if (!StartUnixShell(script) ||
            !WaitUntil([&] { return GetFileAttributesW(mPath.c_str()) != INVALID_FILE_ATTRIBUTES; },
                       10000))
            mPath.clear();
    }
}

SparseFile::~SparseFile() {
    if (!mTarget.empty() && !DeleteFileW(mTarget.c_str())) {
        // A program that still holds the file open (a test that stopped half-way) keeps
        // Wine from deleting it; the Unix side can.
        if (StartUnixShell(L"rm -f '" + UnixPath(mTarget) + L"'"))
            WaitUntil(
                [&] { return GetFileAttributesW(mTarget.c_str()) == INVALID_FILE_ATTRIBUTES; },
                10000);
    }
    if (!mMemoryFolder.empty())
        RemoveDirectoryW(mMemoryFolder.c_str());
}

bool SparseFile::SetLength(uint64_t length) const {
    return SetLengthOf(mTarget.empty() ? mPath : mTarget, length, OPEN_EXISTING);
}

} // namespace corvale::testing
