#include "memory/memory_status.h"

#include "win/nt5_functions.h"

namespace corvale {

MemoryStatus::MemoryStatus() {
    mStatus.dwLength = 64;
}

void MemoryStatus::Refresh() {
    MemoryStatusEx(&mStatus);
}

std::wstring MemoryFigureText(const Texts& t, const std::wstring& lead,
                              const std::wstring& figure) {
    return lead + t.txtMemorySeparator + figure;
}

} // namespace corvale
