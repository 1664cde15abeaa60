#include "app/log_commands.h"

#include <windowsx.h>

#include <new>

#include "compare/comparison.h"
#include "errors/system_error_text.h"
#include "lines_out/lines_copy.h"
#include "lines_out/save_dialog.h"
#include "lines_out/save_file.h"
#include "log/locale_numbers.h"
#include "log/log_keys.h"
#include "log/log_menu.h"
#include "log/log_text.h"
#include "log/runs_table.h"
#include "log/save_kinds.h"
#include "text/number_format.h"
#include "win/clipboard.h"
#include "win/handles.h"

namespace corvale {

namespace {

// The wait cursor while a long log is copied or saved; the cursor before it once the guard
// goes.
auto ShowWaitCursor() {
    const HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return ScopeExit([before] { SetCursor(before); });
}

// The log's lines as a copy or a save takes them, their figures in the user's locale.
struct LogLines {
    LogLines(const LogModel& log, const Texts& t) : numbers(t), text(log, t, numbers) {}
    LocaleNumbers numbers;
    LogText text;
};

} // namespace

void LogCommands::Attach(HWND owner, HINSTANCE instance, HWND list) {
    mOwner = owner;
    mInstance = instance;
    mList = list;
}

bool LogCommands::OnContextMenu(HWND from, LPARAM at) {
    if (from != mList)
        return false;
    // Not during a run, whose timing it would stretch, nor inside another command's dialog.
    if (!mGuard.Idle())
        return true;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (MenuPointFromKeyboard(at))
        point = mView.KeyboardMenuPoint();
    else if (!mView.OverLines(point))
        return false; // the scroll bars' own, which the list forwards here
    else
        mView.SelectLineAt(point);

    const LogMenuState state =
        LogMenuStateOf(SendMessageW(mList, LB_GETCURSEL, 0, 0) != LB_ERR, mLog.Count(),
                       mLog.RunCount(), AnyRunReadToTheEnd(mLog));
    if (const int chosen = TrackLogMenu(mOwner, point, mTexts, state))
        OnCommand(chosen);
    return true;
}

void LogCommands::OnCommand(int id) {
    // As for the buttons: nothing but the exit reaches a running read.
    if (!mGuard.Idle() || mLog.Count() == 0)
        return;
    switch (id) {
    case kCmdCopyLine:
        CopySelectedLine();
        break;
    case kCmdCopyAll: {
        LogLines lines(mLog, mTexts);
        CopyLines(lines.text, mTexts.txtCopyFailed, mTexts.txtLogTooLargeHead, mTexts.cptSaveLog);
        break;
    }
    case kCmdCopyRuns:
    case kCmdSaveRuns: {
        if (mLog.RunCount() == 0)
            break;
        LocaleNumbers numbers(mTexts);
        RunsTable table(mLog, mTexts, numbers, LocaleDecimalSeparator());
        if (id == kCmdCopyRuns)
            CopyLines(table, mTexts.txtRunsCopyFailed, mTexts.txtRunsTooLargeHead,
                      mTexts.cptSaveRuns);
        else
            SaveLines(RunsSaveKind(mTexts), table, mTexts.txtRunsSaveFailed);
        break;
    }
    case kCmdSaveLog: {
        LogLines lines(mLog, mTexts);
        SaveLines(LogSaveKind(mTexts), lines.text, mTexts.txtSaveFailed);
        break;
    }
    case kCmdCompareRuns:
        if (AnyRunReadToTheEnd(mLog))
            mCompare.Show(mOwner, mInstance);
        break;
    case kCmdPreviousRun:
    case kCmdNextRun:
        mView.SelectRunEnd(id == kCmdPreviousRun);
        break;
    default:
        break;
    }
}

void LogCommands::OnClipboardUpdate() {
    // Soon enough for the memory, rare enough to cost nothing.
    constexpr UINT kTryAgainMs = 250;
    if (!mCopyOnClipboard)
        return;
    const LetGo letGo = mGuard.Idle() ? LetGoOfClipboardText(mOwner) : LetGo::Busy;
    if (letGo == LetGo::Busy) {
        SetTimer(mOwner, kLetGoTimer, kTryAgainMs, nullptr);
        return;
    }
    KillTimer(mOwner, kLetGoTimer);
    if (letGo == LetGo::Done)
        mCopyOnClipboard = false;
}

void LogCommands::CopySelectedLine() {
    const LRESULT selected = SendMessageW(mList, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR || static_cast<uint64_t>(selected) >= mLog.Count())
        return;
    LinesCopy copy;
    try {
        LogLines lines(mLog, mTexts);
        copy = CopyLineToClipboard(mOwner, lines.text.LineText(static_cast<uint64_t>(selected)));
    } catch (const std::bad_alloc&) {
        // No memory for the line's text: the clipboard was never opened.
        mWindow.ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
        return;
    }
    if (copy.result != CopyResult::Copied) {
        ShowCopyFailed(copy, mTexts.txtCopyFailed);
        return;
    }
    mCopyOnClipboard = true;
}

void LogCommands::CopyLines(LineSource& lines, const std::wstring& failed,
                            const std::wstring& tooLarge, const std::wstring& saveCaption) {
    LinesCopy copy;
    {
        const auto wait = ShowWaitCursor();
        copy = CopyLinesToClipboard(mOwner, lines, mTexts);
    }
    switch (copy.result) {
    case CopyResult::Copied:
        mCopyOnClipboard = true;
        break;
    case CopyResult::TooLarge:
        mWindow.ShowMessage(tooLarge + StripAccessKey(saveCaption) + mTexts.txtLogTooLargeTail,
                            mTexts.txtFormCaption, MB_OK | MB_ICONINFORMATION);
        break;
    case CopyResult::Failed:
        ShowCopyFailed(copy, failed);
        break;
    }
}

void LogCommands::ShowCopyFailed(const LinesCopy& copy, const std::wstring& failed) {
    mWindow.ShowMessage(
        SystemErrorMessage(CopyFailedHead(copy, failed, mTexts), copy.error, mTexts),
        mTexts.txtFormCaption, MB_OK);
}

void LogCommands::SaveLines(const SaveDialogKind& kind, LineSource& lines,
                            const std::wstring& failed) {
    // The dialog and the messages let events run: an exit asked for meanwhile waits. As for
    // the open dialog, an exit asked while the dialog or the failure box is up ends the
    // program as it closes: no save begins and nothing more is shown.
    if (!mGuard.Begin(RunGuard::Busy::Command))
        return;
    const std::optional<std::wstring> target = ShowSaveDialog(mOwner, mInstance, mTexts, kind);
    while (target && !mGuard.ExitPending()) {
        LinesSave saved;
        {
            const auto wait = ShowWaitCursor();
            saved = SaveLinesFile(*target, lines, mTexts);
        }
        // Retry saves again to the same name, for a disk that has been given room.
        if (saved.saved || mWindow.ShowMessage(SaveFailedMessage(failed, saved, mTexts),
                                               mTexts.txtFormCaption, MB_RETRYCANCEL) != IDRETRY)
            break;
    }
    // The window ends the program, when an exit was asked meanwhile, once the command returns.
    mGuard.End();
}

} // namespace corvale
