// The machine's physical memory, and the texts of the two figures the window shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "text/catalogue.h"

namespace corvale {

class MemoryStatus {
  public:
    MemoryStatus();
    // A new snapshot (the call's result is not looked at: a failed call keeps the last one).
    void Refresh();
    uint64_t TotalPhys() const { return mStatus.ullTotalPhys; }
    uint64_t AvailPhys() const { return mStatus.ullAvailPhys; }

  private:
    MEMORYSTATUSEX mStatus{};
};

// A label's text: its lead, the separator and the figure as already formatted.
std::wstring MemoryFigureText(const Texts& t, const std::wstring& lead, const std::wstring& figure);

} // namespace corvale
