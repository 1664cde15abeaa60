// The window's commands: choosing and opening the file, the timed run, the size box and the
// memory figures' update. Each asks the subsystem that does the work and shows what came back.
#include "app/frm_corvale.h"

#include <new>

#include "buffer/size_rules.h"
#include "errors/fault_report.h"
#include "errors/system_error_text.h"
#include "open/dir_search.h"
#include "open/direct_open.h"
#include "open/open_dialog.h"
#include "path/split_path.h"
#include "text/number_format.h"
#include "win/pump.h"

namespace corvale {

void FrmCorvale::OnByeBye() {
    EndProgram();
}

// Choosing and opening the file.

void FrmCorvale::OnRedo() {
    ToggleCheck(kChkRedo);
    mFile.redo = IsChecked(kChkRedo) && !mFile.path.empty();
}

void FrmCorvale::OnSelectFile() {
    // The directory search lets events run once; a second click then must not open over
    // the first, and no open may replace the handle of a running read.
    if (!mGuard.Begin(RunGuard::Busy::ChoosingFile))
        return;

    mFile.handle.reset();
    EnableControl(kBtnReadFile, false, kBtnSelectFile);

    if (ChooseFile()) {
        const SplitPath split = SplitAtLastSeparator(mFile.path, mTexts.txtPathSeparator[0]);
        mFile.folder = split.folder;
        if (IsChecked(kChkByPassErrors))
            OpenByDirectorySearch(split.name);
        else
            OpenDirectly();
        if (mFile.handle) {
            EnableControl(kBtnReadFile, true);
            MoveFocus(kBtnReadFile);
        }
    }

    mGuard.End();
    EndIfAsked();
}

bool FrmCorvale::ChooseFile() {
    // With redo set the last path is taken again; otherwise the dialog, until a path comes
    // back or the user gives up. An exit asked for while the dialog or the box is up ends the
    // program as it closes: nothing is opened and nothing more is shown.
    do {
        if (mFile.redo)
            break;
        const std::optional<std::wstring> chosen = ShowOpenDialog(mHwnd, mInstance, mTexts);
        if (mGuard.ExitPending())
            return false;
        if (chosen) {
            mFile.path = *chosen;
            continue;
        }
        const int answer =
            ShowMessage(mTexts.txtNoFileChosen, mTexts.txtFormCaption, MB_RETRYCANCEL);
        if (mGuard.ExitPending() || answer != IDRETRY)
            return false;
        mFile.path = mTexts.txtEmpty;
    } while (mFile.path.empty());
    return true;
}

void FrmCorvale::OpenDirectly() {
    for (;;) {
        DirectOpen opened = OpenDirect(mFile.path, IsChecked(kChkUnicode), mTexts);
        mFile.path = opened.path;
        if (opened.file) {
            mFile.handle = std::move(opened.file);
            return;
        }
        // Retry tries the same open again, for a file another program held.
        const int answer =
            ShowMessage(SystemErrorMessage(mTexts.txtOpenFailed, opened.error, mTexts),
                        mTexts.txtFormCaption, MB_RETRYCANCEL);
        if (mGuard.ExitPending() || answer != IDRETRY)
            return;
    }
}

void FrmCorvale::OpenByDirectorySearch(const std::wstring& name) {
    SearchOpen opened = corvale::OpenByDirectorySearch(mFile.folder, name, IsChecked(kChkUnicode),
                                                       mTexts, [this] { LetEventsRun(); });
    if (opened.entryTaken)
        mFile.path = opened.filePath;
    mFile.handle = std::move(opened.file);
    if (opened.failureCode != 0) {
        try {
            mLog.AddFailure(opened.label, opened.failureCode,
                            SystemErrorText(opened.failureCode, mTexts));
        } catch (const RunTimeFault& fault) {
            ReportRunTimeError(fault);
        } catch (const std::bad_alloc&) {
            ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
        }
        if (!RepaintLog())
            ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
    }
}

// The timed run.

void FrmCorvale::OnReadFile() {
    if (!mGuard.Idle() || !mFile.handle)
        return;
    mFile.redo = IsChecked(kChkRedo);
    mGuard.Begin(RunGuard::Busy::Running);

    const RunEnd end = mRun.Run(mFile.handle, mFile.path, mBufferState, mTexts, mLog, *this);
    mExitKeys.SetOn(false);

    // A run that a fault abandoned shows the lines it stored.
    if (mLogView.Behind())
        RepaintLog();
    if (end.driveRefused) {
        // Nothing was read: the same file can be tried again.
        SetRunControls(true);
        EnableControl(kBtnSelectFile, true);
        EnableControl(kBtnReadFile, true);
        MoveFocus(kBtnReadFile);
    } else {
        // The window is usable again, whatever happened.
        if (end.fault)
            ReportRunTimeError(*end.fault);
        EnableControl(kChkRedo, true);
        SetRunControls(true);
        EnableControl(kBtnSelectFile, true);
        EnableControl(kBtnReadFile, false, kBtnSelectFile);
        if (!end.fault)
            MoveFocus(kBtnSelectFile);
    }
    // The comparison shows the run that ended, unasked.
    mCompare.EndRun();
    mGuard.End();
    if (mGuard.ExitPending())
        Exit();
    else if (mGuard.TakeCloseRefusal())
        RefuseClose();
}

void FrmCorvale::SetRunControls(bool enabled) {
    // A control that held the focus leaves it to the log.
    EnableControl(kBtnUpdateMemoryStats, enabled, kLstTest);
    EnableControl(kLblAvailablePhysicalMemory, enabled, kLstTest);
    EnableControl(kLblTotalPhysicalMemory, enabled, kLstTest);
    EnableControl(kCmbBufferSize, enabled, kLstTest);
    EnableControl(kBtnFreeBuffer, enabled, kLstTest);
    EnableControl(kLblBufferSize, enabled, kLstTest);
}

void FrmCorvale::PrepareForRun() {
    // Enter and Space must find nothing to press while the run reads: the focus waits on the
    // log, whose keys only scroll it, and no key presses the exit button.
    RestFocusOn(kLstTest);
    mExitKeys.SetOn(true);
    // No read call may use a closed or replaced handle, and no run may start inside this one.
    EnableControl(kBtnReadFile, false, kLstTest);
    EnableControl(kBtnSelectFile, false, kLstTest);
    // What waits (the area under a dialog just closed, the controls just disabled) is
    // painted now, not inside the timed span.
    UpdateWindow(mHwnd);
}

void FrmCorvale::DisableForRun() {
    // The run asks before the clock starts and again once it runs, when they are off already
    // and this costs next to nothing. The comparison starts no loop and paints nothing meanwhile.
    SetRunControls(false);
    mCompare.BeginRun();
}

void FrmCorvale::RefuseDrive(const std::wstring& message) {
    ShowMessage(message, mTexts.txtFormCaption, MB_OK);
}

void FrmCorvale::ShowBufferSize(int32_t size) {
    SetControlText(kCmbBufferSize, Grouped(static_cast<uint64_t>(size)));
    mMemoryLabels.ShowAvailable();
}

bool FrmCorvale::RepaintLog() {
    return mLogView.ShowAll();
}

bool FrmCorvale::LetEventsRun() {
    // A pass of the pump costs far more than a look at the queue: most looks find nothing.
    if (!EventsWaiting())
        return true;
    // While a run reads, the exit's letter typed without Alt presses nothing, whatever holds
    // the focus: only a click or Alt and the letter end a run.
    return PumpPendingEvents(mHwnd, mGuard.HeldLetter());
}

void FrmCorvale::ReportRunTimeError(const RunTimeFault& fault) {
    const std::wstring prompt = ComposeFaultReport(mTexts, fault);
    SetFocusQuietly(Control(kBtnByeBye));
    ShowMessage(prompt, mTexts.txtFormCaption, MB_OK);
}

// The size box.

void FrmCorvale::OnSizeBoxKillFocus() {
    if (mOwnFocusMoves > 0)
        return;
    // Only a move to another control of this window checks the size; losing the activation
    // (another program, one of our own message boxes) does not.
    HWND focus = GetFocus();
    HWND combo = Control(kCmbBufferSize);
    if (!focus || !IsChild(mHwnd, focus) || focus == combo || IsChild(combo, focus))
        return;
    mSizeCheckPending = true;
    // A message box cannot be shown inside a kill-focus notification: check a moment later.
    PostMessageW(mHwnd, kMsgCheckBufferSize, 0, 0);
}

SizeCheck FrmCorvale::RunPendingSizeCheck() {
    if (!mSizeCheckPending)
        return SizeCheck::Accepted;
    mSizeCheckPending = false;
    // The buffer is in use under a running read: no check may replace it.
    if (mGuard.Running())
        return SizeCheck::Accepted;
    return CheckBufferSize();
}

SizeCheck FrmCorvale::CheckBufferSize() {
    const SizeCheckOutcome outcome =
        mBufferState.Check(ControlText(kCmbBufferSize), mTexts, ParseLocaleNumber);
    switch (outcome.result) {
    case SizeCheck::Accepted:
        ShowBufferSize(outcome.size);
        break;
    case SizeCheck::Failed:
        // The old buffer and both sizes stay in force, and the box shows the size in force.
        SetControlText(kCmbBufferSize, Grouped(static_cast<uint64_t>(mBufferState.BufferSize())));
        ReportRunTimeError(*outcome.fault);
        break;
    case SizeCheck::Refused: {
        HWND combo = Control(kCmbBufferSize);
        SetControlText(kCmbBufferSize, Grouped(static_cast<uint64_t>(mBufferState.DefaultSize())));
        // The button pressed on the way out must not see its mouse-up as a click.
        ReleaseCapture();
        ShowMessage(ComposeBadSizeMessage(
                        mTexts, Grouped(static_cast<uint64_t>(mBufferState.DefaultSize())),
                        ControlText(kBtnByeBye)),
                    mTexts.txtFormCaption, MB_OK);
        SetFocusQuietly(combo);
        const int length = GetWindowTextLengthW(combo);
        SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
        break;
    }
    }
    return outcome.result;
}

void FrmCorvale::OnFreeBuffer() {
    try {
        mBufferState.Apply(1);
        ShowBufferSize(1);
    } catch (const RunTimeFault& fault) {
        ReportRunTimeError(fault);
    }
}

void FrmCorvale::OnUpdateMemoryStats() {
    mMemoryLabels.ShowAvailable();
    MoveFocus(kCmbBufferSize);
}

} // namespace corvale
