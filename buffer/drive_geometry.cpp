#include "buffer/drive_geometry.h"

#include <windows.h>

#include "text/ansi_text.h"

namespace corvale {

std::optional<DriveGeometry> QueryDriveGeometry(const std::wstring& letter, const Texts& t) {
    if (letter == t.txtIgnoredChar)
        return std::nullopt;
    const std::string root = ToAnsiExact(letter + t.txtDriveSeparator + t.txtPathSeparator).text;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                           &totalClusters))
        return std::nullopt;
    DriveGeometry geometry;
    geometry.bytesPerSector = bytesPerSector;
    geometry.sectorsPerCluster = sectorsPerCluster;
    return geometry;
}

} // namespace corvale
