// The two labels that show the machine's total and available physical memory: their figures,
// and their painting, readable whether a label is enabled or not.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "memory/memory_status.h"
#include "text/catalogue.h"
#include "win/handles.h"

namespace corvale {

class MemoryLabels {
  public:
    explicit MemoryLabels(const Texts& t) : mTexts(t) {}
    MemoryLabels(const MemoryLabels&) = delete;
    MemoryLabels& operator=(const MemoryLabels&) = delete;

    // The labels, created with kLabelStyle, and the font and the screen's DPI they are drawn at.
    void Attach(HWND total, HWND available, HFONT font, int dpiX, int dpiY);

    // Owner-drawn (with a border), so that the figure stays readable while a label is disabled.
    static constexpr DWORD kLabelStyle = SS_OWNERDRAW | WS_BORDER;

    // A new snapshot, and the total or the available memory shown at once, so that the figure
    // shows even while the program is busy.
    void ShowTotal();
    void ShowAvailable();

    // Draws a label for its WM_DRAWITEM; nothing when the item is not one of the labels.
    void DrawItem(const DRAWITEMSTRUCT& item);

  private:
    void Show(HWND label, const std::wstring& lead, uint64_t bytes);
    // A smaller form of font in which text fits width pixels; empty when font fits as it is.
    UniqueGdi FontToFit(HDC dc, HGDIOBJ font, const std::wstring& text, int width) const;

    const Texts& mTexts;
    MemoryStatus mStatus;
    HWND mTotal = nullptr;
    HWND mAvailable = nullptr;
    HFONT mFont = nullptr;
    int mDpiX = 96, mDpiY = 96;
};

} // namespace corvale
