#include "app/frm_corvale.h"

#include <commctrl.h>

#include "app/exit_code.h"
#include "app/resource.h"
#include "text/ansi_decoder.h"
#include "text/char_table.h"
#include "text/number_format.h"
#include "win/clipboard.h"
#include "win/nt5_functions.h"
#include "win/pump.h"

namespace corvale {

namespace {

static_assert(kCommandSize == SC_SIZE && kCommandMove == SC_MOVE && kCommandClose == SC_CLOSE &&
                  kCommandVScroll == SC_VSCROLL && kCommandHScroll == SC_HSCROLL &&
                  kCommandMouseMenu == SC_MOUSEMENU && kCommandKeyMenu == SC_KEYMENU,
              "the window commands as the system numbers them");
static_assert(kHitCaption == HTCAPTION && kHitSystemMenu == HTSYSMENU &&
                  kHitHorizontalBar == HTHSCROLL && kHitVerticalBar == HTVSCROLL &&
                  kHitClose == HTCLOSE,
              "the frame's hit-test codes as the system numbers them");
static_assert(kPressLeft == WM_NCLBUTTONDOWN && kPressLeftDouble == WM_NCLBUTTONDBLCLK,
              "the presses on the frame as the system numbers them");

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
        return LogView::kListStyle;
    case ControlKind::Label:
        return SS_LEFT | SS_CENTERIMAGE;
    case ControlKind::MemoryLabel:
        return MemoryLabels::kLabelStyle;
    case ControlKind::ComboBox:
        return WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    case ControlKind::Button:
        return WS_TABSTOP | BS_PUSHBUTTON;
    case ControlKind::CheckBox:
        // Toggled by the program, so that a refused size check can drop the click. Clipped by
        // its siblings: chkRedo's top lies over the bottom edge of btnSelectFile.
        return WS_TABSTOP | BS_CHECKBOX | WS_CLIPSIBLINGS;
    }
    return 0;
}

} // namespace

bool FrmCorvale::Create(HINSTANCE instance, int showCommand) {
    mInstance = instance;

    // The character table and the texts come first: they name the window class too.
    BuildCharTable(DecodeAnsiByte);
    BuildTexts(mTexts, CharText());

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The program's own icon: the large size for the task switcher, the small one for the
    // title bar.
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_CORVALE));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_CORVALE), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = mTexts.txtWindowClass.c_str();
    if (!RegisterClassExW(&wc))
        return NoWindow();

    HDC screen = GetDC(nullptr);
    mDpiX = GetDeviceCaps(screen, LOGPIXELSX);
    mDpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);

    RECT frame{0, 0, TwipsToPixels(kClientWidthTwips, mDpiX),
               TwipsToPixels(kClientHeightTwips, mDpiY)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, WS_EX_CONTROLPARENT);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;

    if (!CreateWindowExW(WS_EX_CONTROLPARENT, mTexts.txtWindowClass.c_str(),
                         mTexts.txtEmpty.c_str(), kWindowStyle, x, y, width, height, nullptr,
                         nullptr, instance, this))
        return NoWindow();

    if (!Load()) {
        DestroyWindow(mHwnd);
        return false;
    }
    ShowWindow(mHwnd, showCommand);
    UpdateWindow(mHwnd);
    MoveFocus(kBtnByeBye);
    return true;
}

LRESULT FrmCorvale::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        CreateControls();
        FollowClipboard(hwnd, mTexts.txtWindowsLibrary, mTexts.txtClipboardListenerFunction);
        return 0;
    case kMsgClipboardUpdate:
        mLogCommands.OnClipboardUpdate();
        return 0;
    case WM_TIMER:
        if (wParam == LogCommands::kLetGoTimer)
            mLogCommands.OnClipboardUpdate();
        return 0;
    case WM_ACTIVATE:
        OnActivate(wParam);
        return 0;
    case WM_SYSCOMMAND:
        if (OnSysCommand(wParam))
            return 0;
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        if (OnFramePress(msg == WM_NCRBUTTONDOWN, wParam))
            return 0;
        break;
    case WM_CLOSE:
        // The program never asks for one, and the system ends it through the end of the
        // session: this close is another program's.
        OnClose();
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam)
            EndProgram();
        return 0;
    case WM_COMMAND:
        if (lParam != 0)
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        else if (LOWORD(wParam) == IDOK)
            OnEnterKey();
        else
            OnLogCommand(LOWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        // No menu at all during a run, the system's own included. Elsewhere than the log,
        // such as on the title bar, the system's own menu.
        if (mGuard.RefusesMenus())
            return 0;
        if (mLogCommands.OnContextMenu(reinterpret_cast<HWND>(wParam), lParam)) {
            AfterCommand();
            return 0;
        }
        break;
    case WM_MEASUREITEM:
        OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case kMsgCheckBufferSize:
        RunPendingSizeCheck();
        return 0;
    case kMsgReadEachSize:
        OnReadEachSize();
        return 0;
    case WM_DESTROY:
        // A copy started from now on is no second one, even should this process linger.
        mInstanceMutex.reset();
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    // The handle the system passed, which is the window's to its last message.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void FrmCorvale::CreateControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        mFont.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    HGDIOBJ font = mFont ? mFont.get() : GetStockObject(DEFAULT_GUI_FONT);
    mLogView.UseFont(static_cast<HFONT>(font), mDpiX);

    for (const ControlPlace& place : ControlsInTabOrder()) {
        int heightTwips = place.height;
        if (place.kind == ControlKind::ComboBox)
            heightTwips += kComboListTwips;
        const DWORD exStyle = place.kind == ControlKind::ListBox ? WS_EX_CLIENTEDGE : 0;
        HWND control = CreateWindowExW(
            exStyle, ClassFor(place.kind), mTexts.txtEmpty.c_str(),
            WS_CHILD | WS_VISIBLE | StyleFor(place.kind), TwipsToPixels(place.left, mDpiX),
            TwipsToPixels(place.top, mDpiY), TwipsToPixels(place.width, mDpiX),
            TwipsToPixels(heightTwips, mDpiY), mHwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), mInstance, nullptr);
        mControls[place.id - kLstTest] = control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // Every control answers another program's messages by the run's rule: the log and the
        // exit button in handlers of their own, the others through the control guard.
        if (place.kind == ControlKind::ListBox) {
            mLogView.Attach(control);
            mLogView.DropMessagesWhen([this](UINT msg, WPARAM wParam) {
                return mGuard.AnswerControlMessage(msg, wParam, true);
            });
        } else if (place.id == kBtnByeBye) {
            mExitKeys.Attach(control);
            mExitKeys.DropMessagesWhen([this](UINT msg, WPARAM wParam) {
                return mGuard.AnswerControlMessage(msg, wParam, false);
            });
        } else {
            mControlGuard.Attach(control);
        }
        if (place.kind == ControlKind::ComboBox)
            mControlGuard.AttachComboParts(control);
    }
    mLogCommands.Attach(mHwnd, mInstance, Control(kLstTest));
    mCompare.HoldControlsWith([this](HWND control) { mControlGuard.Attach(control); });
    mOpening.Attach(mHwnd, mInstance);
    mSizeBox.Attach(mHwnd, Control(kCmbBufferSize));
    mMemoryLabels.Attach(Control(kLblTotalPhysicalMemory), Control(kLblAvailablePhysicalMemory),
                         static_cast<HFONT>(font), mDpiX, mDpiY);
}

void FrmCorvale::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // The log's lines are its list's to draw, the labels' figures theirs.
    if (item.CtlID == kLstTest)
        mLogView.DrawItem(item);
    else
        mMemoryLabels.DrawItem(item);
}

void FrmCorvale::OnMeasureItem(MEASUREITEMSTRUCT& item) {
    // The log's lines are as high as the window's font, at any DPI.
    if (item.CtlType == ODT_LISTBOX && item.CtlID == kLstTest)
        item.itemHeight = mLogView.LineHeight();
}

bool FrmCorvale::Load() {
    BuildCaptions(mTexts, CharText());
    SetWindowTextW(mHwnd, mTexts.txtFormCaption.c_str());
    SetCaptions();
    mGuard.SetExitLetter(AccessKeyOf(mTexts.cptExit));
    BuildFormatPatterns(mTexts, CharText());

    if (AnotherInstanceRuns()) {
        // The hold goes before the message: while it stays up, a copy started after the first
        // has ended must not be taken for a second one.
        mInstanceMutex.reset();
        wchar_t title[128] = {};
        LoadStringW(mInstance, IDS_APP_TITLE, title, ARRAYSIZE(title));
        ShowMessage(title + mTexts.txtAlreadyRunning, mTexts.txtAlreadyRunningTitle,
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }

    // The system version, on the record's 148-byte layout.
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = 148;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL versionKnown = GetVersionExA(&version);
#pragma GCC diagnostic pop
    if (!versionKnown || version.dwMajorVersion < 5) {
        ShowMessage(mTexts.txtNeedsNewerSystem, mTexts.txtNeedsNewerSystemTitle,
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Taken only now, so that an older system reaches the message above rather than the
    // loader's refusal of an import it lacks.
    const std::wstring missing = LoadNt5Functions(
        {mTexts.txtSystemLibrary, mTexts.txtFileSizeFunction, mTexts.txtMemoryStatusFunction});
    if (!missing.empty()) {
        ShowMessage(ComposeMissingFunctionMessage(mTexts, missing), mTexts.txtMissingFunctionTitle,
                    MB_OK | MB_ICONERROR);
        return false;
    }

    mRun.ChooseTimer();

    BuildPresets(mTexts, CharText());
    HWND combo = Control(kCmbBufferSize);
    for (const std::wstring& preset : mTexts.txtPreset)
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(preset.c_str()));
    SendMessageW(combo, CB_SETCURSEL, 3, 0);

    mBufferState.Load();

    SetChecked(kChkByPassErrors, true);
    SetChecked(kChkUnicode, true);
    EnableControl(kBtnReadFile, false);
    mFile.redo = false;
    EnableControl(kChkRedo, false);

    mMemoryLabels.ShowTotal();
    mMemoryLabels.ShowAvailable();
    return true;
}

void FrmCorvale::SetCaptions() {
    SetControlText(kLblBufferSize, mTexts.cptBufferSize);
    SetControlText(kBtnFreeBuffer, mTexts.cptFreeBuffer);
    SetControlText(kChkUnicode, mTexts.cptUnicode);
    SetControlText(kChkByPassErrors, mTexts.cptByPassErrors);
    SetControlText(kBtnSelectFile, mTexts.cptSelectFile);
    SetControlText(kBtnUpdateMemoryStats, mTexts.cptUpdateMemory);
    SetControlText(kChkRedo, mTexts.cptRedo);
    SetControlText(kBtnByeBye, mTexts.cptExit);
    SetControlText(kBtnReadFile, mTexts.cptReadButton);
}

// Without a window there is nothing to show a message on, so the exit code says it: never 0,
// which is a clean end or a refusal the user was shown.
bool FrmCorvale::NoWindow() {
    mExitCode = ExitCodeWithoutWindow(GetLastError());
    return false;
}

bool FrmCorvale::AnotherInstanceRuns() {
    mInstanceMutex.reset(CreateMutexW(nullptr, FALSE, mTexts.txtInstanceName.c_str()));
    return mInstanceMutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

void FrmCorvale::OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        // A plain window does not remember its focus: keep it for the next activation.
        HWND focus = GetFocus();
        if (focus && IsChild(mHwnd, focus))
            mSavedFocus = focus;
        return;
    }
    const int extent = LogHorizontalExtent(PlaceOf(kLstTest).width, mDpiX);
    SendMessageW(Control(kLstTest), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);

    HWND target = mSavedFocus;
    if (!target || !IsWindow(target) || !IsWindowEnabled(target))
        target = Control(kBtnByeBye);
    SetFocusQuietly(target);
}

bool FrmCorvale::OnSysCommand(WPARAM command) {
    if (mGuard.Running())
        return mGuard.AnswerSystemCommand(command);
    if ((command & 0xFFF0) != SC_CLOSE)
        return false;
    OnClose();
    return true;
}

void FrmCorvale::OnClose() {
    // Under a box or dialog of the program's the window is disabled and its close box does
    // nothing: the box in front is the answer. While a command lets events run, the message
    // waits for its end: a box inside a run would hold its reads and count in its figure.
    if (!IsWindowEnabled(mHwnd))
        return;
    if (!mGuard.Idle()) {
        mGuard.AskCloseRefusal();
        return;
    }
    RefuseClose();
}

bool FrmCorvale::OnFramePress(bool rightButton, WPARAM hitTest) {
    return mGuard.AnswerFramePress(rightButton, hitTest);
}

void FrmCorvale::RefuseClose() {
    // The window's own close command: only the exit button ends the program.
    ShowMessage(mTexts.txtUseExitHead + StripAccessKey(ControlText(kBtnByeBye)) +
                    mTexts.txtUseExitTail,
                mTexts.txtUseExitTitle, MB_OK | MB_ICONINFORMATION);
}

void FrmCorvale::EndProgram() {
    if (mGuard.AskExit())
        Exit();
}

void FrmCorvale::AfterCommand() {
    if (mGuard.ExitPending())
        Exit();
    else if (mGuard.TakeCloseRefusal())
        RefuseClose();
}

void FrmCorvale::Exit() {
    mFile.handle.reset();
    mCompare.Close();
    if (mHwnd)
        DestroyWindow(mHwnd);
}

void FrmCorvale::OnCommand(int id, int code) {
    if (mGuard.Running()) {
        const bool known = id >= kLstTest && id < kLstTest + kControlCount;
        if (!mGuard.Reaches(id, known && IsWindowEnabled(Control(static_cast<ControlId>(id)))))
            return;
    }
    switch (id) {
    case kCmbBufferSize:
        if (code == CBN_KILLFOCUS)
            mSizeBox.OnKillFocus();
        break;
    case kBtnByeBye:
        if (Clicked(code))
            OnByeBye();
        break;
    case kBtnReadFile:
        if (Clicked(code))
            OnReadFile();
        break;
    case kBtnSelectFile:
        if (Clicked(code))
            OnSelectFile();
        break;
    case kBtnFreeBuffer:
        if (Clicked(code))
            OnFreeBuffer();
        break;
    case kBtnUpdateMemoryStats:
        if (Clicked(code))
            OnUpdateMemoryStats();
        break;
    case kChkRedo:
        if (Clicked(code))
            OnRedo();
        break;
    case kChkUnicode:
    case kChkByPassErrors:
        if (Clicked(code))
            ToggleCheck(static_cast<ControlId>(id));
        break;
    default:
        break;
    }
}

void FrmCorvale::OnLogCommand(int id) {
    mLogCommands.OnCommand(id);
    AfterCommand();
}

bool FrmCorvale::Clicked(int code) {
    // A size typed in the box takes effect before the command that took the focus from it;
    // a refused size drops the command.
    return code == BN_CLICKED && RunPendingSizeCheck() == SizeCheck::Accepted;
}

void FrmCorvale::OnEnterKey() {
    // The dialog manager turns Enter into IDOK; on a button of ours it presses that button.
    // While a run reads it presses nothing: the exit takes a click or its access key.
    if (mGuard.Running())
        return;
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != mHwnd || !IsWindowEnabled(focus))
        return;
    const LRESULT code = SendMessageW(focus, WM_GETDLGCODE, 0, 0);
    if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
        SendMessageW(focus, BM_CLICK, 0, 0);
}

void FrmCorvale::ToggleCheck(ControlId id) {
    SetChecked(id, !IsChecked(id));
}

HWND FrmCorvale::Control(ControlId id) const {
    return mControls[id - kLstTest];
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
        if (focus && (focus == control || IsChild(control, focus)))
            SetFocusQuietly(Control(fallback));
        if (mSavedFocus && (mSavedFocus == control || IsChild(control, mSavedFocus)))
            mSavedFocus = Control(fallback);
    }
    EnableWindow(control, enabled);
}

void FrmCorvale::MoveFocus(ControlId id) {
    SetFocus(Control(id));
}

void FrmCorvale::RestFocusOn(ControlId id) {
    HWND focus = GetFocus();
    if (focus && IsChild(mHwnd, focus))
        SetFocusQuietly(Control(id));
    else
        mSavedFocus = Control(id);
}

void FrmCorvale::SetFocusQuietly(HWND target) {
    mSizeBox.SetFocusQuietly(target);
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
    return MessageBoxW(mHwnd, prompt.c_str(), title.c_str(), type);
}

} // namespace corvale
