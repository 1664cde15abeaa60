#include "open/disk_file.h"

namespace corvale {

OpenedFile TakeDiskFile(HANDLE opened, FileTypeQuery fileType) {
    OpenedFile result;
    if (opened == INVALID_HANDLE_VALUE) {
        result.error = GetLastError();
        return result;
    }
    result.file.reset(opened);
    // A redirector may mark a file on a share as remote beside its disk type.
    const DWORD type = fileType(opened) & ~static_cast<DWORD>(FILE_TYPE_REMOTE);
    // The open's backup semantics let a folder through; its attributes tell it apart.
    BY_HANDLE_FILE_INFORMATION info{};
    const bool folder = type == FILE_TYPE_DISK && GetFileInformationByHandle(opened, &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (type != FILE_TYPE_DISK || folder) {
        result.file.reset();
        result.error = kNotADiskFile;
    }
    return result;
}

} // namespace corvale
