// The two labels with the machine's total and available physical memory.
#include "app/frm_corvale.h"

namespace corvale {

namespace {

// Black on a light background, white on a dark one.
COLORREF ReadableTextColor(COLORREF background) {
    const int luma =
        (GetRValue(background) * 299 + GetGValue(background) * 587 + GetBValue(background) * 114) /
        1000;
    return luma >= 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

} // namespace

void FrmCorvale::ShowTotalPhysicalMemory() {
    GlobalMemoryStatusEx(&mMemoryStatus);
    ShowMemoryFigure(kLblTotalPhysicalMemory, t_.txtTotalMemory, mMemoryStatus.ullTotalPhys);
}

void FrmCorvale::ShowAvailablePhysicalMemory() {
    GlobalMemoryStatusEx(&mMemoryStatus);
    ShowMemoryFigure(kLblAvailablePhysicalMemory, t_.txtAvailableMemory,
                     mMemoryStatus.ullAvailPhys);
}

void FrmCorvale::ShowMemoryFigure(ControlId label, const std::wstring& lead, uint64_t bytes) {
    SetControlText(label, lead + t_.txtMemorySeparator + Grouped(bytes));
    // At once, so that the figure shows even while the program is busy.
    HWND window = Control(label);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void FrmCorvale::OnUpdateMemoryStats() {
    ShowAvailablePhysicalMemory();
    MoveFocus(kCmbBufferSize);
}

void FrmCorvale::OnDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != kLblTotalPhysicalMemory && item.CtlID != kLblAvailablePhysicalMemory)
        return;
    // The background follows the colour of title-bar text; the same look enabled or not.
    const COLORREF background = GetSysColor(COLOR_CAPTIONTEXT);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_CAPTIONTEXT));
    const std::wstring text = ControlText(static_cast<ControlId>(item.CtlID));
    RECT area = item.rcItem;
    area.left += MulDiv(3, dpiX_, 96);
    const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(item.hDC, ReadableTextColor(background));
    HGDIOBJ oldFont = font_ ? SelectObject(item.hDC, font_.get()) : nullptr;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (oldFont)
        SelectObject(item.hDC, oldFont);
    SetTextColor(item.hDC, oldColor);
    SetBkMode(item.hDC, oldMode);
}

} // namespace corvale
