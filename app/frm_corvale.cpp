#include "app/frm_corvale.h"

#include <commctrl.h>

#include "app/resource.h"
#include "text/ansi_decoder.h"
#include "text/char_table.h"
#include "text/number_format.h"
#include "win/pump.h"

namespace corvale {

namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

const wchar_t* ClassFor(ControlKind kind) {
    switch (kind) {
    case ControlKind::ListBox:
        return WC_LISTBOXW;
    case ControlKind::Label:
    case ControlKind::MemoryLabel:
        return WC_STATICW;
    case ControlKind::ComboBox:
        return WC_COMBOBOXW;
    case ControlKind::Button:
    case ControlKind::CheckBox:
        return WC_BUTTONW;
    }
    return WC_STATICW;
}

DWORD StyleFor(ControlKind kind) {
    switch (kind) {
    case ControlKind::ListBox:
        // Not LBS_STANDARD: it sorts, and the log must keep its order.
        return WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    case ControlKind::Label:
        return SS_LEFT | SS_CENTERIMAGE;
    case ControlKind::MemoryLabel:
        // Owner-drawn so that the figure stays readable while the label is disabled.
        return SS_OWNERDRAW | WS_BORDER;
    case ControlKind::ComboBox:
        return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    case ControlKind::Button:
        return WS_TABSTOP | BS_PUSHBUTTON;
    case ControlKind::CheckBox:
        // Toggled by the program, so that a refused size check can drop the click.
        return WS_TABSTOP | BS_CHECKBOX;
    }
    return 0;
}

} // namespace

bool FrmCorvale::Create(HINSTANCE instance, int showCommand) {
    instance_ = instance;

    // Load, step 1: the character table and the texts, which name the window class too.
    BuildCharTable(DecodeAnsiByte);
    BuildTexts(t_, CharText());

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = t_.txtWindowClass.c_str();
    if (!RegisterClassExW(&wc))
        return false;

    HDC screen = GetDC(nullptr);
    dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    RECT frame{0, 0, TwipsToPixels(kClientWidthTwips, dpiX_),
               TwipsToPixels(kClientHeightTwips, dpiY_)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    if (!CreateWindowExW(WS_EX_CONTROLPARENT, t_.txtWindowClass.c_str(), t_.txtEmpty.c_str(),
                         kWindowStyle, x, y, width, height, nullptr, nullptr, instance, this))
        return false;

    if (!Load()) {
        DestroyWindow(hwnd_);
        return false;
    }
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    MoveFocus(kBtnByeBye);
    return true;
}

LRESULT CALLBACK FrmCorvale::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    FrmCorvale* self = nullptr;
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<FrmCorvale*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<FrmCorvale*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT FrmCorvale::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        CreateControls();
        return 0;
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            OnSysCommandClose();
            return 0;
        }
        break;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            OnEndSession();
        return 0;
    case WM_COMMAND:
        if (lParam != 0)
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDOK)
            OnEnterKey();
        return 0;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case kMsgCheckBufferSize:
        RunPendingSizeCheck();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

void FrmCorvale::CreateControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    HGDIOBJ font = font_ ? font_.get() : GetStockObject(DEFAULT_GUI_FONT);

    for (const ControlPlace& place : ControlsInTabOrder()) {
        int heightTwips = place.height;
        if (place.kind == ControlKind::ComboBox)
            heightTwips += kComboListTwips;
        const DWORD exStyle = place.kind == ControlKind::ListBox ? WS_EX_CLIENTEDGE : 0;
        HWND control = CreateWindowExW(
            exStyle, ClassFor(place.kind), t_.txtEmpty.c_str(),
            WS_CHILD | WS_VISIBLE | StyleFor(place.kind), TwipsToPixels(place.left, dpiX_),
            TwipsToPixels(place.top, dpiY_), TwipsToPixels(place.width, dpiX_),
            TwipsToPixels(heightTwips, dpiY_), hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance_, nullptr);
        controls_[place.id - kLstTest] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

bool FrmCorvale::Load() {
    // Step 2: captions.
    BuildCaptions(t_, CharText());
    SetWindowTextW(hwnd_, t_.txtFormCaption.c_str());
    SetCaptions();

    // Step 3: format patterns.
    BuildFormatPatterns(t_, CharText());

    // Step 4: one copy at a time.
    if (AnotherInstanceRuns()) {
        wchar_t title[128] = {};
        LoadStringW(instance_, IDS_APP_TITLE, title, ARRAYSIZE(title));
        ShowMessage(title + t_.txtAlreadyRunning, t_.txtAlreadyRunningTitle,
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }

    // Step 5: the system version, on the record's 148-byte layout.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = 148;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL versionKnown = GetVersionExA(&version);
#pragma GCC diagnostic pop
    if (!versionKnown || version.dwMajorVersion < 5) {
        ShowMessage(t_.txtNeedsNewerSystem, t_.txtNeedsNewerSystemTitle,
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }

    // Step 6.
    mListHandle = Control(kLstTest);

    // Step 7: the performance counter.
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    mCounterFrequency = frequency.QuadPart;
    mHighResTimer = mCounterFrequency != 0;
    if (mHighResTimer)
        mTicksPerSecond = static_cast<double>(mCounterFrequency);

    // Step 8: presets.
    BuildPresets(t_, CharText());
    HWND combo = Control(kCmbBufferSize);
    for (const std::wstring& preset : t_.txtPreset)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.c_str()));
    SendMessageW(combo, CB_SETCURSEL, 3, 0);

    // Steps 9 and 10: sizes and the invalid-size message.
    mBufferSize = 1048576;
    mDefaultSize = 1048576;
    const std::wstring crlf = L"\r\n";
    mBadSizeMessage = t_.txtBadSizeHead + crlf + crlf + t_.txtBadSizeDefault +
                      Grouped(static_cast<uint64_t>(mDefaultSize)) + t_.txtSeparator + crlf +
                      t_.txtBadSizeExitHint + StripAccessKey(ControlText(kBtnByeBye)) +
                      t_.txtBadSizeTail;

    // Step 11.
    try {
        mBuffer = ReadBuffer::Allocate(1);
    } catch (const RunTimeFault&) {
        // Left empty: the first run grows it before reading.
    }

    // Step 12.
    SetChecked(kChkByPassErrors, true);
    SetChecked(kChkUnicode, true);
    EnableControl(kBtnReadFile, false);
    mRedo = false;
    EnableControl(kChkRedo, false);

    // Step 13.
    mMemoryStatus.dwLength = 64;
    ShowTotalPhysicalMemory();
    ShowAvailablePhysicalMemory();
    return true;
}

void FrmCorvale::SetCaptions() {
    SetControlText(kLblBufferSize, t_.cptBufferSize);
    SetControlText(kBtnFreeBuffer, t_.cptFreeBuffer);
    SetControlText(kChkUnicode, t_.cptUnicode);
    SetControlText(kChkByPassErrors, t_.cptByPassErrors);
    SetControlText(kBtnSelectFile, t_.cptSelectFile);
    SetControlText(kBtnUpdateMemoryStats, t_.cptUpdateMemory);
    SetControlText(kChkRedo, t_.cptRedo);
    SetControlText(kBtnByeBye, t_.cptExit);
    SetControlText(kBtnReadFile, t_.cptReadButton);
}

bool FrmCorvale::AnotherInstanceRuns() {
    instanceMutex_.reset(CreateMutexW(nullptr, FALSE, t_.txtInstanceName.c_str()));
    return instanceMutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

void FrmCorvale::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        // A plain window does not remember its focus: keep it for the next activation.
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd_, focus))
            savedFocus_ = focus;
        return;
    }
    const int extent = LogHorizontalExtent(ControlsInTabOrder()[3].width, dpiX_);
    SendMessageW(Control(kLstTest), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);

    HWND target = savedFocus_;
    if (!target || !IsWindow(target) || !IsWindowEnabled(target))
        target = Control(kBtnByeBye);
    ++suppressSizeCheck_;
    SetFocus(target);
    --suppressSizeCheck_;
}

void FrmCorvale::OnSysCommandClose() {
    // The window's own close command: only the exit button ends the program.
    ShowMessage(t_.txtUseExitHead + StripAccessKey(ControlText(kBtnByeBye)) + t_.txtUseExitTail,
                t_.txtUseExitTitle, MB_OK | MB_ICONINFORMATION);
}

void FrmCorvale::OnClose() {
    // A close asked by the program or the system goes ahead.
    EndProgram();
}

void FrmCorvale::OnEndSession() {
    EndProgram();
}

void FrmCorvale::OnByeBye() {
    EndProgram();
}

void FrmCorvale::EndProgram() {
    if (inRun_ || inSelectFile_) {
        // The window is never destroyed under a running command: it ends the program itself.
        exitRequested_ = true;
        stopRequested_ = true;
        return;
    }
    Exit();
}

void FrmCorvale::Exit() {
    CloseFile();
    if (hwnd_)
        DestroyWindow(hwnd_);
}

void FrmCorvale::OnCommand(int id, int code) {
    if (id == kCmbBufferSize) {
        if (code == CBN_KILLFOCUS)
            OnSizeBoxKillFocus();
        return;
    }
    if (code != BN_CLICKED)
        return;
    switch (id) {
    case kBtnByeBye:
    case kBtnReadFile:
    case kBtnSelectFile:
    case kBtnFreeBuffer:
    case kBtnUpdateMemoryStats:
    case kChkRedo:
    case kChkUnicode:
    case kChkByPassErrors:
        break;
    default:
        return; // IDOK and IDCANCEL from Enter and Esc do nothing
    }
    // A size typed in the box takes effect before the command that took the focus from it;
    // a refused size drops the command.
    if (RunPendingSizeCheck() != SizeCheck::Accepted)
        return;
    switch (id) {
    case kBtnByeBye:
        OnByeBye();
        break;
    case kBtnReadFile:
        OnReadFile();
        break;
    case kBtnSelectFile:
        OnSelectFile();
        break;
    case kBtnFreeBuffer:
        OnFreeBuffer();
        break;
    case kBtnUpdateMemoryStats:
        OnUpdateMemoryStats();
        break;
    case kChkRedo:
        OnRedo();
        break;
    case kChkUnicode:
    case kChkByPassErrors:
        ToggleCheck(static_cast<ControlId>(id));
        break;
    default:
        break;
    }
}

void FrmCorvale::OnEnterKey() {
    // The dialog manager turns Enter into IDOK; on a button of ours it presses that button.
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != hwnd_ || !IsWindowEnabled(focus))
        return;
    const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        SendMessageW(focus, BM_CLICK, 0, 0);
}

void FrmCorvale::ToggleCheck(ControlId id) {
    SetChecked(id, !IsChecked(id));
}

HWND FrmCorvale::Control(ControlId id) const {
    return controls_[id - kLstTest];
}

bool FrmCorvale::IsChecked(ControlId id) const {
    return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FrmCorvale::SetChecked(ControlId id, bool checked) {
    SendMessageW(Control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FrmCorvale::EnableControl(ControlId id, bool enabled, ControlId fallback) {
    HWND control = Control(id);
    if (!enabled) {
        HWND focus = GetFocus();
        if (focus && (focus == control || IsChild(control, focus))) {
            ++suppressSizeCheck_;
            SetFocus(Control(fallback));
            --suppressSizeCheck_;
        }
        if (savedFocus_ && (savedFocus_ == control || IsChild(control, savedFocus_)))
            savedFocus_ = Control(fallback);
    }
    EnableWindow(control, enabled);
}

void FrmCorvale::MoveFocus(ControlId id) {
    SetFocus(Control(id));
}

std::wstring FrmCorvale::ControlText(ControlId id) const {
    HWND control = Control(id);
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void FrmCorvale::SetControlText(ControlId id, const std::wstring& text) {
    SetWindowTextW(Control(id), text.c_str());
}

int FrmCorvale::ShowMessage(const std::wstring& prompt, const std::wstring& title, UINT type) {
    // Owned by the main window, so that the window cannot be used underneath it.
    return MessageBoxW(hwnd_, prompt.c_str(), title.c_str(), type);
}

std::wstring FrmCorvale::Grouped(uint64_t value) const {
    return FormatByPattern(value, t_.fmtCount);
}

bool FrmCorvale::PumpEvents() {
    if (!PumpPendingEvents(hwnd_)) {
        stopRequested_ = true;
        return false;
    }
    return true;
}

} // namespace corvale
