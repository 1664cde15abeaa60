// Replacing the read buffer and fitting it to the clusters of the file's drive.
#include "app/frm_corvale.h"
#include "buffer/size_rules.h"
#include "open/ansi_path.h"

namespace corvale {

void FrmCorvale::ApplyBufferSize(int32_t size) {
    // Allocated before the old buffer is dropped, so that a failure leaves everything as it was.
    ReadBuffer fresh = ReadBuffer::Allocate(size);
    mBuffer = std::move(fresh);
    mBufferSize = size;
    SetControlText(kCmbBufferSize, Grouped(static_cast<uint64_t>(size)));
    ShowAvailablePhysicalMemory();
}

bool FrmCorvale::GetDriveGeometry(const std::wstring& letter, DWORD& bytesPerSector,
                                  DWORD& freeClusters, DWORD& sectorsPerCluster,
                                  DWORD& totalClusters) {
    if (letter == t_.txtIgnoredChar) {
        ShowMessage(t_.txtBadDrive, t_.txtFormCaption, MB_OK);
        return true;
    }
    const std::string root = ToAnsiExact(letter + t_.txtDriveSeparator + t_.txtPathSeparator).text;
    if (GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                          &totalClusters))
        return false;
    ShowMessage(letter + t_.txtNoDiskInfo, t_.txtFormCaption, MB_OK);
    return true;
}

void FrmCorvale::FitBufferToCluster(DWORD bytesPerSector, DWORD sectorsPerCluster) {
    const int32_t fitted = FitToCluster(bytesPerSector, sectorsPerCluster, mRequestedSize);
    if (fitted == mBufferSize)
        return;
    ApplyBufferSize(fitted);
    mRequestedSize = fitted;
}

} // namespace corvale
