// The log leaves the window: its context menu, the copy of a line or of the whole log onto the
// clipboard, and Save log as.
#include "app/frm_corvale.h"

#include <windowsx.h>

#include <new>

#include "errors/system_error_text.h"
#include "log/locale_log_text.h"
#include "log/log_copy.h"
#include "log/log_file.h"
#include "log/log_keys.h"
#include "log/log_menu.h"
#include "log/pattern_numbers.h"
#include "log/runs_table.h"
#include "log/save_log_dialog.h"
#include "text/number_format.h"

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
        point = mLogView.KeyboardMenuPoint();
    else
        mLogView.SelectLineAt(point);

    LogMenuState state;
    state.lineSelected = SendMessageW(list, LB_GETCURSEL, 0, 0) != LB_ERR;
    state.hasLines = mLog.Count() > 0;
    state.hasRuns = mLog.RunCount() > 0;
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
    case kCmdCopyAll: {
        LocaleLogText text(mLog, mTexts);
        CopyLines(text.Lines(), mTexts.txtCopyFailed, mTexts.txtLogTooLargeHead, mTexts.cptSaveLog);
        break;
    }
    case kCmdCopyRuns:
    case kCmdSaveRuns: {
        if (mLog.RunCount() == 0)
            break;
        PatternNumbers numbers(mTexts);
        RunsTable table(mLog, mTexts, numbers, LocaleDecimalSeparator());
        if (id == kCmdCopyRuns)
            CopyLines(table, mTexts.txtRunsCopyFailed, mTexts.txtRunsTooLargeHead,
                      mTexts.cptSaveRuns);
        else
            SaveLines(RunsSaveKind(mTexts), table, mTexts.txtRunsSaveFailed);
        break;
    }
    case kCmdSaveLog: {
        LocaleLogText text(mLog, mTexts);
        SaveLines(LogSaveKind(mTexts), text.Lines(), mTexts.txtSaveFailed);
        break;
    }
    case kCmdPreviousRun:
    case kCmdNextRun:
        mLogView.SelectRunEnd(id == kCmdPreviousRun);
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
        LocaleLogText text(mLog, mTexts);
        copy = CopyLineToClipboard(mHwnd, text.Lines().LineText(static_cast<uint64_t>(selected)));
    } catch (const std::bad_alloc&) {
        // No memory for the line's text: the clipboard was never opened.
        ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
        return;
    }
    if (copy.result != CopyResult::Copied)
        ShowCopyFailed(copy, mTexts.txtCopyFailed);
}

void FrmCorvale::CopyLines(LogLineSource& lines, const std::wstring& failed,
                           const std::wstring& tooLarge, const std::wstring& saveCaption) {
    LogCopy copy;
    {
        WaitCursor wait;
        copy = CopyLogToClipboard(mHwnd, lines, mTexts);
    }
    switch (copy.result) {
    case CopyResult::Copied:
        break;
    case CopyResult::TooLarge:
        ShowMessage(tooLarge + StripAccessKey(saveCaption) + mTexts.txtLogTooLargeTail,
                    mTexts.txtFormCaption, MB_OK | MB_ICONINFORMATION);
        break;
    case CopyResult::Failed:
        ShowCopyFailed(copy, failed);
        break;
    }
}

void FrmCorvale::ShowCopyFailed(const LogCopy& copy, const std::wstring& failed) {
    ShowMessage(SystemErrorMessage(CopyFailedHead(copy, failed, mTexts), copy.error, mTexts),
                mTexts.txtFormCaption, MB_OK);
}

void FrmCorvale::SaveLines(const SaveDialogKind& kind, LogLineSource& lines,
                           const std::wstring& failed) {
    // The dialog and the messages let events run: an exit asked for meanwhile waits. As for
    // the open dialog, an exit asked while the dialog or the failure box is up ends the
    // program as it closes: no save begins and nothing more is shown.
    mBusy = Busy::ChoosingFile;
    const std::optional<std::wstring> target = ShowSaveLogDialog(mHwnd, mInstance, mTexts, kind);
    while (target && !mExitPending) {
        LogSave saved;
        {
            WaitCursor wait;
            saved = SaveLogFile(*target, lines, mTexts);
        }
        // Retry saves again to the same name, for a disk that has been given room.
        if (saved.saved || ShowMessage(SaveFailedMessage(failed, saved, mTexts),
                                       mTexts.txtFormCaption, MB_RETRYCANCEL) != IDRETRY)
            break;
    }
    mBusy = Busy::Idle;
    if (mExitPending)
        Exit();
}

} // namespace corvale
