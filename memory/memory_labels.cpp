/*
 * Writes each memory figure into its label as window text, and paints the label from that same
 * text when its WM_DRAWITEM comes. The window text is thus what links Show to DrawItem. Attach
 * comes first, since it supplies the windows, the font and the DPI that both rely on.
 */
#include "memory/memory_labels.h"

#include "memory/label_fit.h"
#include "text/number_format.h"

namespace corvale {

namespace {

COLORREF ReadableTextColor(COLORREF background) {
    // Pure blue, for example, has a luma of 29, below the limit of 128, and so gets white text.
    const LabelInk ink =
        ReadableInk(GetRValue(background), GetGValue(background), GetBValue(background));
    return ink == LabelInk::Black ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One character more for the closing NUL. The text is then cut to what was copied, since the
    // length asked for beforehand may be too high; a failed copy gives an empty text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

} // namespace

void MemoryLabels::Attach(HWND total, HWND available, HFONT font, int dpiX, int dpiY) {
    mTotal = total;
    mAvailable = available;
    mFont = font;
    mDpiX = dpiX;
    mDpiY = dpiY;
}

void MemoryLabels::ShowTotal() {
    mStatus.Refresh();
    Show(mTotal, mTexts.txtTotalMemory, mStatus.TotalPhys());
}

void MemoryLabels::ShowAvailable() {
    mStatus.Refresh();
    Show(mAvailable, mTexts.txtAvailableMemory, mStatus.AvailPhys());
}

void MemoryLabels::Show(HWND label, const std::wstring& lead, uint64_t bytes) {
    SetWindowTextW(label,
                   MemoryFigureText(mTexts, lead, FormatByPattern(bytes, mTexts.fmtCount)).c_str());
    // UpdateWindow paints without waiting for the message queue, so the new text must be set
    // before it.
    InvalidateRect(label, nullptr, TRUE);
    UpdateWindow(label);
}

void MemoryLabels::DrawItem(const DRAWITEMSTRUCT& item) {
    if (item.hwndItem != mTotal && item.hwndItem != mAvailable)
        return;
    // The background follows the colour of title-bar text; the same look enabled or not.
    const COLORREF background = GetSysColor(COLOR_CAPTIONTEXT);
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_CAPTIONTEXT));
    const std::wstring text = TextOf(item.hwndItem);
    RECT area = item.rcItem;
    // Three pixels at 96 DPI, scaled and rounded: 4 at 120 DPI, 6 at 192.
    const int margin = MulDiv(3, mDpiX, 96);
    area.left += margin;
    area.right -= margin;
    // The DC goes back to the system as it came.
    const int oldMode = SetBkMode(item.hDC, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(item.hDC, ReadableTextColor(background));
    const auto restore = ScopeExit([&item, oldMode, oldColor] {
        SetTextColor(item.hDC, oldColor);
        SetBkMode(item.hDC, oldMode);
    });
    HGDIOBJ baseFont = mFont ? static_cast<HGDIOBJ>(mFont) : GetStockObject(DEFAULT_GUI_FONT);
    const SelectedObject base(item.hDC, baseFont);
    // A figure of a large machine is shown whole: the font shrinks to the label's width, down
    // to a size still readable.
    const UniqueGdi smaller = FontToFit(item.hDC, baseFont, text, area.right - area.left);
    // Declared after smaller, so that the font is out of the DC before it is deleted.
    const SelectedObject fitted(item.hDC, smaller.get());
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// The DC must already have font selected, because the metrics and the first width are measured
// with it.
UniqueGdi MemoryLabels::FontToFit(HDC dc, HGDIOBJ font, const std::wstring& text, int width) const {
    LOGFONTW shape{};
    if (!GetObjectW(font, sizeof shape, &shape))
        return UniqueGdi();
    // Without a negative lfHeight, the character height is the cell height less its internal
    // leading: 16 less 3 gives 13.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Heights as character heights (the negative form), in pixels.
    const int height =
        shape.lfHeight < 0 ? -shape.lfHeight : metrics.tmHeight - metrics.tmInternalLeading;
    // Seven points: the smallest the message font's figures stay readable at.
    const int minimumHeight = MulDiv(7, mDpiY, 72);
    auto widthAt = [&](int h) {
        LOGFONTW sized = shape;
        sized.lfHeight = -h;
        // A width of 0 lets the system choose one to match the height; a fixed width would keep
        // the text from narrowing as it shrinks.
        sized.lfWidth = 0;
        const UniqueGdi candidate(CreateFontIndirectW(&sized));
        const SelectedObject measured(dc, candidate ? candidate.get() : font);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        return static_cast<int>(extent.cx);
    };
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (extent.cx <= width || height <= minimumHeight)
        return UniqueGdi();
    // The full height is known to be too wide, so the search starts one below. With height 20, a
    // text 200 wide and 150 available, 19 measures about 190, and 19 * 150 / 190 gives 15.
    const int fitted = FitTextHeight(height - 1, minimumHeight, width, widthAt);
    LOGFONTW sized = shape;
    sized.lfHeight = -fitted;
    sized.lfWidth = 0;
    return UniqueGdi(CreateFontIndirectW(&sized));
}

} // namespace corvale
