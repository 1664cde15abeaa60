#include "compare/compare_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "errors/system_error_text.h"
#include "lines_out/copy_outcome.h"
#include "log/runs_table.h"
#include "compare/rounds.h"
#include "memory/memory_status.h"
#include "text/number_format.h"
#include "win/clipboard.h"

namespace corvale {

namespace {

constexpr DWORD kStyle =
    (WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX & ~WS_MAXIMIZEBOX) | WS_CLIPCHILDREN;
constexpr UINT kCmdCopy = 1;
constexpr int kIdReadEachSize = 10;
constexpr int kIdCount = 11;
// Posted to the window itself when the count has lost the focus: a message box cannot be shown
// inside the notification.
constexpr UINT kMsgCheckCount = WM_APP + 3;

int TextWidth(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// The picture as an enhanced metafile, drawn by the picture's own code, its frame the size it
// has in pixels on the screen.
HENHMETAFILE PictureMetafile(const ComparePicture& picture, int width, int height) {
    HDC screen = GetDC(nullptr);
    const auto released = ScopeExit([screen] { ReleaseDC(nullptr, screen); });
    // The frame in hundredths of a millimetre.
    const RECT frame{
        0, 0, MulDiv(width, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
        MulDiv(height, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES))};
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
    if (!dc)
        return nullptr;
    picture.Draw(dc, width);
    return CloseEnhMetaFile(dc);
}

// The picture as a device-independent bitmap of 24 bits a pixel, in moveable memory.
HGLOBAL PictureBitmap(const ComparePicture& picture, int width, int height) {
    HDC screen = GetDC(nullptr);
    const auto released = ScopeExit([screen] { ReleaseDC(nullptr, screen); });
    UniqueGdi bitmap(CreateCompatibleBitmap(screen, width, height));
    HDC dc = CreateCompatibleDC(screen);
    if (!bitmap || !dc) {
        if (dc)
            DeleteDC(dc);
        return nullptr;
    }
    {
        const SelectedObject selected(dc, bitmap.get());
        picture.Draw(dc, width);
    }
    DeleteDC(dc);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~DWORD{3};
    header.biSizeImage = stride * static_cast<DWORD>(height);
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage));
    if (!memory)
        return nullptr;
    auto* bytes = static_cast<BYTE*>(GlobalLock(memory.get()));
    if (!bytes)
        return nullptr;
    auto* info = reinterpret_cast<BITMAPINFO*>(bytes);
    info->bmiHeader = header;
    const int lines =
        GetDIBits(screen, static_cast<HBITMAP>(bitmap.get()), 0, static_cast<UINT>(height),
                  bytes + sizeof header, info, DIB_RGB_COLORS);
    GlobalUnlock(memory.get());
    return lines == height ? memory.release() : nullptr;
}

} // namespace

void CompareWindow::Show(HWND owner, HINSTANCE instance) {
    if (mHwnd) {
        SetWindowPos(mHwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetActiveWindow(mHwnd);
        return;
    }
    const std::wstring className = mTexts.txtWindowClass + mTexts.txtCompareClassSuffix;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(instance, className.c_str(), &wc)) {
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = className.c_str();
        if (!RegisterClassExW(&wc))
            return;
    }

    HDC screen = GetDC(nullptr);
    mDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        mFont.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    mPicture.UseFont(static_cast<HFONT>(mFont ? mFont.get() : GetStockObject(DEFAULT_GUI_FONT)),
                     mDpi);

    // Owned: above the main window, no taskbar button of its own, gone with it.
    if (!CreateWindowExW(0, className.c_str(), mTexts.txtCompareTitle.c_str(), kStyle,
                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                         instance, this))
        return;
    MakeControls(instance);
    Follow();

    // As wide as its columns and the bars' labels and a quarter more, as high as it then needs,
    // within the screen's work area and over the main window.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    HDC dc = GetDC(mHwnd);
    const int minWidth = MinClientWidth(dc);
    const int width = std::min<int>(minWidth + minWidth / 4, work.right - work.left);
    const int height = mStrip + mPicture.Draw(dc, width, false);
    ReleaseDC(mHwnd, dc);
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int frameWidth = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int frameHeight = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    RECT ownerFrame{};
    GetWindowRect(owner, &ownerFrame);
    const int x =
        std::clamp<int>(ownerFrame.left + (ownerFrame.right - ownerFrame.left - frameWidth) / 2,
                        work.left, std::max<int>(work.left, work.right - frameWidth));
    const int y =
        std::clamp<int>(ownerFrame.top + (ownerFrame.bottom - ownerFrame.top - frameHeight) / 2,
                        work.top, std::max<int>(work.top, work.bottom - frameHeight));
    SetWindowPos(mHwnd, nullptr, x, y, frameWidth, frameHeight, SWP_NOZORDER);
    ShowWindow(mHwnd, SW_SHOW);
    UpdateWindow(mHwnd);
}

void CompareWindow::MakeControls(HINSTANCE instance) {
    HFONT font = static_cast<HFONT>(mFont ? mFont.get() : GetStockObject(DEFAULT_GUI_FONT));
    HDC dc = GetDC(mHwnd);
    HGDIOBJ was = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    LocaleCompareNumbers numbers(mTexts);
    const int gap = MulDiv(8, mDpi, 96);
    const int height = metrics.tmHeight + MulDiv(10, mDpi, 96);
    const int buttonWidth = TextWidth(dc, StripAccessKey(mTexts.cptReadEachSize)) + 2 * gap;
    const int labelWidth = TextWidth(dc, mTexts.txtRoundsLabel);
    const int boxWidth = TextWidth(dc, numbers.Count(88)) + 2 * gap;
    const size_t most = static_cast<size_t>(kMostRounds) * 1000;
    const int nextWidth = TextWidth(dc, NextRunText(most, most, mTexts, numbers));
    SelectObject(dc, was);
    ReleaseDC(mHwnd, dc);

    mStrip = height + 2 * gap;
    int x = gap;
    auto make = [&](const wchar_t* cls, DWORD style, int width, int id) {
        HWND control = CreateWindowExW(
            0, cls, mTexts.txtEmpty.c_str(), WS_CHILD | WS_VISIBLE | style, x, gap, width, height,
            mHwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (mHold)
            mHold(control);
        x += width + gap;
        return control;
    };
    mButton = make(WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, buttonWidth, kIdReadEachSize);
    mCountLabel = make(WC_STATICW, SS_RIGHT | SS_CENTERIMAGE, labelWidth, 0);
    mCountBox = make(WC_EDITW, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, boxWidth, kIdCount);
    mNextLabel = make(WC_STATICW, SS_LEFT | SS_CENTERIMAGE, nextWidth, 0);
    mStripWidth = x;
    SetWindowTextW(mButton, mTexts.cptReadEachSize.c_str());
    SetWindowTextW(mCountLabel, mTexts.txtRoundsLabel.c_str());
    SetWindowTextW(mCountBox, numbers.Count(kRoundsAtFirst).c_str());
}

int CompareWindow::MinClientWidth(HDC dc) const {
    return std::max(mPicture.MinWidth(dc), mStripWidth);
}

void CompareWindow::BeginRun() {
    mRunning = true;
    mUnpainted = true;
    if (mHwnd && IsWindowEnabled(mHwnd))
        EnableWindow(mHwnd, FALSE);
}

void CompareWindow::ShowBetweenRuns(const std::wstring& next) {
    if (!mHwnd)
        return;
    mUnpainted = false;
    Follow();
    SetWindowTextW(mNextLabel, next.c_str());
    RedrawWindow(mHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CompareWindow::EndRun() {
    mRunning = false;
    mUnpainted = false;
    if (!mHwnd)
        return;
    SetWindowTextW(mNextLabel, mTexts.txtEmpty.c_str());
    EnableWindow(mHwnd, TRUE);
    Follow();
}

std::optional<RoundsAsked> CompareWindow::TakeRoundsAsked() {
    std::optional<RoundsAsked> asked = std::move(mAsked);
    mAsked.reset();
    return asked;
}

std::vector<int32_t> CompareWindow::SizesOfLastRun() const {
    const std::optional<std::wstring> path = LastRunPath(mLog);
    return path ? SizesShownFor(mComparison, *path) : std::vector<int32_t>{};
}

void CompareWindow::OnReadEachSize() {
    mCountCheckPending = false;
    if (!CheckCount())
        return;
    const std::optional<std::wstring> path = LastRunPath(mLog);
    std::vector<int32_t> sizes = SizesOfLastRun();
    if (!path || sizes.empty())
        return;
    const int length = GetWindowTextLengthW(mCountBox);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(
        static_cast<size_t>(std::max(GetWindowTextW(mCountBox, text.data(), length + 1), 0)));
    mAsked = RoundsAsked{*path, std::move(sizes), CheckRoundsCount(text, ParseLocaleNumber).count};
    PostMessageW(GetWindow(mHwnd, GW_OWNER), kMsgReadEachSize, 0, 0);
}

bool CompareWindow::CheckCount() {
    const int length = GetWindowTextLengthW(mCountBox);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(
        static_cast<size_t>(std::max(GetWindowTextW(mCountBox, text.data(), length + 1), 0)));
    if (CheckRoundsCount(text, ParseLocaleNumber).accepted)
        return true;
    LocaleCompareNumbers numbers(mTexts);
    SetWindowTextW(mCountBox, numbers.Count(kRoundsAtFirst).c_str());
    // A button held down under the box would click once the box has gone.
    ReleaseCapture();
    MessageBoxW(mHwnd, mTexts.txtBadRounds.c_str(), mTexts.txtFormCaption.c_str(), MB_OK);
    if (mHwnd) {
        SetFocus(mCountBox);
        SendMessageW(mCountBox, EM_SETSEL, 0, -1);
    }
    return false;
}

void CompareWindow::Close() {
    if (mHwnd)
        DestroyWindow(mHwnd);
}

void CompareWindow::Follow() {
    MemoryStatus memory;
    memory.Refresh();
    mComparison = CompareRuns(mLog, memory.TotalPhys());
    mPicture.Show(mComparison);
    EnableWindow(mButton, !SizesOfLastRun().empty());
    InvalidateRect(mHwnd, nullptr, FALSE);
}

LRESULT CompareWindow::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (mRunning) {
        // Whatever would start a loop of the system's, or a command, waits for the run's end:
        // a disabled window can still be sent a message.
        switch (msg) {
        case WM_SYSCOMMAND:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN:
        case WM_NCRBUTTONDBLCLK:
        case WM_NCRBUTTONUP:
        case WM_CONTEXTMENU:
        case WM_CLOSE:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR:
        case WM_COMMAND:
        case kMsgCheckCount:
            return 0;
        default:
            break;
        }
    }
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        // The picture paints its whole area itself, and nothing during a run.
        return 1;
    case WM_SIZE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETMINMAXINFO: {
        const POINT minimum = MinimumSize();
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = minimum;
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
            Copy();
            return 0;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == kIdReadEachSize && HIWORD(wParam) == BN_CLICKED)
            OnReadEachSize();
        else if (LOWORD(wParam) == kIdCount && HIWORD(wParam) == EN_KILLFOCUS &&
                 GetFocus() != mButton) {
            mCountCheckPending = true;
            PostMessageW(hwnd, kMsgCheckCount, 0, 0);
        }
        return 0;
    case kMsgCheckCount:
        if (mCountCheckPending) {
            mCountCheckPending = false;
            CheckCount();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_SYSCHAR:
        // The button's own access key; the main window's (its exit among them) reach it from
        // here too; Alt+Space is this window's own menu.
        if (towlower(static_cast<wint_t>(wParam)) ==
                towlower(static_cast<wint_t>(AccessKeyOf(mTexts.cptReadEachSize))) &&
            IsWindowEnabled(mButton)) {
            OnReadEachSize();
            return 0;
        }
        if (wParam != VK_SPACE) {
            PostMessageW(GetWindow(hwnd, GW_OWNER), msg, wParam, lParam);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_NCDESTROY:
        // The base clears the window's handle after this message; its controls go with it.
        mButton = mCountLabel = mCountBox = mNextLabel = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void CompareWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(mHwnd, &ps);
    if (!mUnpainted) {
        // Drawn off the screen and shown in one, so that a resize does not flicker.
        RECT client{};
        GetClientRect(mHwnd, &client);
        HDC memory = CreateCompatibleDC(dc);
        UniqueGdi bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
        if (memory && bitmap) {
            const SelectedObject selected(memory, bitmap.get());
            FillRect(memory, &client, GetSysColorBrush(COLOR_WINDOW));
            // Below the controls' strip.
            SetViewportOrgEx(memory, 0, mStrip, nullptr);
            mPicture.Draw(memory, client.right);
            SetViewportOrgEx(memory, 0, 0, nullptr);
            BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        } else {
            FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
            SetViewportOrgEx(dc, 0, mStrip, nullptr);
            mPicture.Draw(dc, client.right);
        }
        if (memory)
            DeleteDC(memory);
    }
    EndPaint(mHwnd, &ps);
}

POINT CompareWindow::MinimumSize() const {
    HDC dc = GetDC(mHwnd);
    // As high as the picture is at its narrowest, where its notes wrap the most.
    const int width = MinClientWidth(dc);
    const int height = mStrip + mPicture.Draw(dc, width, false);
    ReleaseDC(mHwnd, dc);
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void CompareWindow::OnContextMenu(LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // From the keyboard: at the window's top left corner.
    if (at == static_cast<LPARAM>(-1)) {
        point = {0, 0};
        ClientToScreen(mHwnd, &point);
    }
    UniqueMenu menu(CreatePopupMenu());
    if (!menu.get())
        return;
    AppendMenuW(menu.get(), MF_STRING, kCmdCopy, mTexts.cptCopyLine.c_str());
    if (TrackPopupMenu(menu.get(),
                       TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD |
                           TPM_NONOTIFY,
                       point.x, point.y, 0, mHwnd, nullptr) == kCmdCopy)
        Copy();
}

void CompareWindow::Copy() {
    RECT client{};
    GetClientRect(mHwnd, &client);
    HDC dc = GetDC(mHwnd);
    const int width = std::max<int>(client.right, 1);
    const int height = std::max(mPicture.Draw(dc, width, false), 1);
    ReleaseDC(mHwnd, dc);

    LocaleCompareNumbers numbers(mTexts);
    const std::wstring text = ComparisonText(mComparison, mTexts, numbers,
                                             RateSeparator(LocaleDecimalSeparator(), mTexts));
    // Everything is made before the clipboard is opened.
    std::vector<ClipboardItem> items;
    items.emplace_back(CF_ENHMETAFILE, PictureMetafile(mPicture, width, height));
    items.emplace_back(CF_DIB, PictureBitmap(mPicture, width, height));
    items.push_back(TextItem(text));
    const ClipboardPut put = PutClipboardItems(mHwnd, items);
    if (put.done)
        return;
    LinesCopy copy;
    copy.result = CopyResult::Failed;
    copy.error = put.error;
    copy.emptied = put.emptied;
    MessageBoxW(mHwnd,
                SystemErrorMessage(CopyFailedHead(copy, mTexts.txtCompareCopyFailed, mTexts),
                                   copy.error, mTexts)
                    .c_str(),
                mTexts.txtFormCaption.c_str(), MB_OK);
}

} // namespace corvale
