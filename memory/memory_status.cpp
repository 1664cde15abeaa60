#include "memory/memory_status.h"

namespace corvale {

MemoryStatus::MemoryStatus() {
    mStatus.dwLength = 64;
}

void MemoryStatus::Refresh() {
    GlobalMemoryStatusEx(&mStatus);
}

std::wstring MemoryFigureText(const Texts& t, const std::wstring& lead,
                              const std::wstring& figure) {
    return lead + t.txtMemorySeparator + figure;
}

} // namespace corvale
