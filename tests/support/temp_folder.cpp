#include "tests/support/temp_folder.h"

#include <algorithm>
#include <vector>

namespace corvale::testing {

namespace {

// The literal form of a full path, so that a name that ends in a dot or a space is made and
// removed as it is, not as the name without them.
std::wstring Literal(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(Literal(folder + L"*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring full = folder + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full + L"\\");
            else
                DeleteFileW(Literal(full).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(Literal(folder).c_str());
}

} // namespace

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(ARRAYSIZE(base), base);
    static unsigned serial = 0;
    for (;;) {
        mPath = std::wstring(base) + L"corvale-test-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(++serial) + L"\\";
        if (CreateDirectoryW(mPath.c_str(), nullptr))
            break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            mPath.clear();
            break;
        }
    }
}

TempFolder::~TempFolder() {
    if (!mPath.empty())
        RemoveTree(mPath);
}

std::wstring TempFolder::WriteFile(const std::wstring& name, uint64_t bytes) const {
    const std::wstring full = mPath + name;
    HANDLE h = CreateFileW(Literal(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::wstring();
    std::vector<unsigned char> chunk(1 << 20);
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<unsigned char>(i * 31 + 7);
    uint64_t left = bytes;
    while (left > 0) {
        const DWORD n = static_cast<DWORD>(left < chunk.size() ? left : chunk.size());
        DWORD written = 0;
        if (!::WriteFile(h, chunk.data(), n, &written, nullptr) || written != n)
            break;
        left -= n;
    }
    CloseHandle(h);
    return full;
}

std::wstring TempFolder::MakeFolder(const std::wstring& name) const {
    const std::wstring full = mPath + name;
    CreateDirectoryW(Literal(full).c_str(), nullptr);
    return full;
}

std::optional<std::string> FileBytes(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char piece[65536];
    DWORD got = 0;
    while (ReadFile(file, piece, sizeof piece, &got, nullptr) && got > 0)
        bytes.append(piece, got);
    CloseHandle(file);
    return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return CloseHandle(file) && ok;
}

std::vector<std::wstring> Names(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

uint32_t ClusterSizeOf(const std::wstring& path) {
    const std::wstring root = path.substr(0, 3);
    DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
    if (!GetDiskFreeSpaceW(root.c_str(), &spc, &bps, &freeClusters, &total))
        return 0;
    return spc * bps;
}

} // namespace corvale::testing
