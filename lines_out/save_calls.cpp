/*
 * Passes the file calls of a save straight to kernel32, with nothing run after them that could
 * change the last error the caller reads.
 */
#include "lines_out/save_calls.h"

namespace corvale {

HANDLE SystemSaveCalls::CreateNew(const std::wstring& path) {
    // A name already taken fails here, and the save then tries its next temporary name.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

BOOL SystemSaveCalls::Write(HANDLE file, const char* bytes, DWORD size, DWORD* written) {
    return WriteFile(file, bytes, size, written, nullptr);
}

BOOL SystemSaveCalls::Flush(HANDLE file) {
    return FlushFileBuffers(file);
}

BOOL SystemSaveCalls::Close(HANDLE file) {
    return CloseHandle(file);
}

DWORD SystemSaveCalls::Attributes(const std::wstring& path) {
    return GetFileAttributesW(path.c_str());
}

BOOL SystemSaveCalls::Replace(const std::wstring& from, const std::wstring& to) {
    // Without MOVEFILE_COPY_ALLOWED, a move to another volume fails instead of becoming a copy.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
}

BOOL SystemSaveCalls::Delete(const std::wstring& path) {
    return DeleteFileW(path.c_str());
}

} // namespace corvale
