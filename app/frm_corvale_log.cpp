// The log leaves the window: its context menu, the copy of a line or of the whole log onto the
// clipboard, and Save log as.
#include "app/frm_corvale.h"

#include <windowsx.h>

#include <new>

#include "log/log_copy.h"
#include "log/log_file.h"
#include "log/log_keys.h"
#include "log/log_menu.h"
#include "log/log_writer.h"
#include "log/pattern_numbers.h"
#include "log/save_log_dialog.h"

namespace corvale {

namespace {

// The wait cursor while a long log is copied or saved, the cursor before it afterwards.
class WaitCursor {
  public:
    WaitCursor() : mBefore(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(mBefore); }

  private:
    HCURSOR mBefore;
};

// Where the menu opens from the keyboard: under the selected line when it is in view, at the
// list's top left otherwise.
POINT KeyboardMenuPoint(HWND list) {
    POINT point{0, 0};
    RECT client{};
    RECT item{};
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR && GetClientRect(list, &client) &&
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(selected),
                     reinterpret_cast<LPARAM>(&item)) != LB_ERR &&
        item.bottom > client.top && item.bottom <= client.bottom) {
        point.x = item.left;
        point.y = item.bottom;
    }
    MapWindowPoints(list, nullptr, &point, 1);
    return point;
}

// A right click selects the line under it, so that Copy takes the line the user pointed at.
// The lines are of one height, so the line follows from the top line and the height.
void SelectLineAt(HWND list, POINT screenPoint) {
    POINT point = screenPoint;
    MapWindowPoints(nullptr, list, &point, 1);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    if (point.y < 0 || top == LB_ERR || height <= 0 || count == LB_ERR)
        return;
    const LRESULT line = top + point.y / height;
    if (line < count)
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

} // namespace

bool FrmCorvale::OnContextMenu(HWND from, LPARAM at) {
    HWND list = Control(kLstTest);
    if (from != list)
        return false;
    // Not during a run, whose timing it would stretch, nor inside another command's dialog.
    if (mBusy != Busy::Idle)
        return true;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (MenuPointFromKeyboard(at))
        point = KeyboardMenuPoint(list);
    else
        SelectLineAt(list, point);

    LogMenuState state;
    state.lineSelected = SendMessageW(list, LB_GETCURSEL, 0, 0) != LB_ERR;
    state.hasLines = mLog.Count() > 0;
    if (const int chosen = TrackLogMenu(mHwnd, point, mTexts, state))
        OnLogCommand(chosen);
    return true;
}

void FrmCorvale::OnLogCommand(int id) {
    // As for the buttons: nothing but the exit reaches a running read.
    if (mBusy != Busy::Idle || mLog.Count() == 0)
        return;
    switch (id) {
    case kCmdCopyLine:
        CopySelectedLine();
        break;
    case kCmdCopyAll:
        CopyWholeLog();
        break;
    case kCmdSaveLog:
        SaveLog();
        break;
    default:
        break;
    }
}

void FrmCorvale::CopySelectedLine() {
    const LRESULT selected = SendMessageW(Control(kLstTest), LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || static_cast<uint64_t>(selected) >= mLog.Count())
        return;
    LogCopy copy;
    try {
        PatternNumbers numbers(mTexts);
        LogText text(mLog, mTexts, numbers);
        copy = CopyLineToClipboard(mHwnd, text.Line(static_cast<uint64_t>(selected)));
    } catch (const std::bad_alloc&) {
        // No memory for the line's text: the clipboard was never opened.
        ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
        return;
    }
    if (copy.result != CopyResult::Copied)
        ShowCopyFailed(copy);
}

void FrmCorvale::CopyWholeLog() {
    PatternNumbers numbers(mTexts);
    LogText text(mLog, mTexts, numbers);
    ModelLines lines(mLog, text);
    LogCopy copy;
    {
        WaitCursor wait;
        copy = CopyLogToClipboard(mHwnd, lines);
    }
    switch (copy.result) {
    case CopyResult::Copied:
        break;
    case CopyResult::TooLarge:
        ShowMessage(mTexts.txtLogTooLargeHead + StripAccessKey(mTexts.cptSaveLog) +
                        mTexts.txtLogTooLargeTail,
                    mTexts.txtFormCaption, MB_OK | MB_ICONINFORMATION);
        break;
    case CopyResult::Failed:
        ShowCopyFailed(copy);
        break;
    }
}

void FrmCorvale::ShowCopyFailed(const LogCopy& copy) {
    ShowMessage(SystemErrorMessage(CopyFailedHead(copy, mTexts), copy.error), mTexts.txtFormCaption,
                MB_OK);
}

void FrmCorvale::SaveLog() {
    // The dialog and the messages let events run: an exit asked for meanwhile waits. As for
    // the open dialog, an exit asked while the dialog or the failure box is up ends the
    // program as it closes: no save begins and nothing more is shown.
    mBusy = Busy::ChoosingFile;
    const std::optional<std::wstring> target = ShowSaveLogDialog(mHwnd, mInstance, mTexts);
    while (target && !mExitPending) {
        PatternNumbers numbers(mTexts);
        LogText text(mLog, mTexts, numbers);
        ModelLines lines(mLog, text);
        LogSave saved;
        {
            WaitCursor wait;
            saved = SaveLogFile(*target, lines, mTexts);
        }
        // Retry saves again to the same name, for a disk that has been given room.
        if (saved.saved || ShowMessage(SystemErrorMessage(mTexts.txtSaveFailed, saved.error),
                                       mTexts.txtFormCaption, MB_RETRYCANCEL) != IDRETRY)
            break;
    }
    mBusy = Busy::Idle;
    if (mExitPending)
        Exit();
}

} // namespace corvale
