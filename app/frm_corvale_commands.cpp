// The window's commands: opening the file, the timed run, the size box and the memory figures'
// update. Each asks the object or the subsystem that does the work and shows what came back.
#include "app/frm_corvale.h"

#include <new>

#include "app/window_rules.h"
#include "errors/fault_report.h"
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
    if (!mGuard.Begin(RunGuard::Busy::Command))
        return;

    mFile.handle.reset();
    EnableControl(kBtnReadFile, false, kBtnSelectFile);

    if (mOpening.ChooseAndOpen()) {
        EnableControl(kBtnReadFile, true);
        MoveFocus(kBtnReadFile);
    }

    mGuard.End();
    AfterCommand();
}

// The timed run.

void FrmCorvale::OnReadFile() {
    if (!mGuard.Idle() || !mFile.handle)
        return;
    mFile.redo = IsChecked(kChkRedo);
    mGuard.Begin(RunGuard::Busy::Running);
    ReadOpenFile();
    // The comparison is usable again, and shows the run that ended, unasked.
    mCompare.EndRun();
    mGuard.End();
    AfterCommand();
}

void FrmCorvale::OnReadEachSize() {
    const std::optional<RoundsAsked> asked = mCompare.TakeRoundsAsked();
    if (!asked || !mGuard.Idle())
        return;
    RoundsSequence rounds(asked->sizes, asked->rounds);
    // The whole sequence is one run to the guard: between two runs too, only the exit and the
    // check boxes are heard, and a close is answered once the sequence has ended.
    mGuard.Begin(RunGuard::Busy::Running);
    mCompare.BeginRun();
    LocaleCompareNumbers numbers(mTexts);
    while (!rounds.Ended()) {
        mCompare.ShowBetweenRuns(NextRunText(rounds.NextNumber(), rounds.Total(), mTexts, numbers));
        LetEventsRun();
        if (mGuard.ExitPending())
            break;
        rounds.RunEnded(ReadRoundRun(rounds.Next(), asked->path));
        if (mGuard.ExitPending())
            break;
    }
    const std::vector<RoundRun> notRead = rounds.NotRead();
    if (!mGuard.ExitPending() && !notRead.empty()) {
        try {
            mLog.AddNote(NotReadLine(notRead, mTexts, numbers));
        } catch (const RunTimeFault& fault) {
            ReportRunTimeError(fault);
        } catch (const std::bad_alloc&) {
            ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
        }
        RepaintLog();
    }
    mFile.redo = IsChecked(kChkRedo) && !mFile.path.empty();
    mCompare.EndRun();
    mGuard.End();
    AfterCommand();
}

bool FrmCorvale::ReadRoundRun(const RoundRun& run, const std::wstring& path) {
    // The size as an accepted entry of the size box: its buffer made and written here, outside
    // the run's figure.
    try {
        mBufferState.Accept(run.bufferSize);
    } catch (const RunTimeFault& fault) {
        ReportRunTimeError(fault);
        return false;
    }
    ShowBufferSize(run.bufferSize);
    // Reopened as Redo reopens it, by the calls and the search the check boxes say now.
    mFile.handle.reset();
    mFile.path = path;
    mFile.redo = true;
    const bool opened = mOpening.ChooseAndOpen();
    if (!opened || mGuard.ExitPending()) {
        // No file to read: Read file stays off until one is opened again.
        EnableControl(kBtnReadFile, false, kBtnSelectFile);
        return false;
    }
    const size_t runsBefore = mLog.RunCount();
    const RunEnd end = ReadOpenFile();
    return !end.driveRefused && !end.fault && ReadToTheEndSince(mLog, runsBefore);
}

RunEnd FrmCorvale::ReadOpenFile() {
    const RunEnd end = mRun.Run(mFile.handle, mFile.path, mBufferState, mTexts, mLog, *this);
    mExitKeys.SetOn(false);

    // A run that a fault abandoned shows the lines it stored.
    if (mLogView.Behind())
        RepaintLog();
    // The window is usable again, whatever happened.
    const RunEnding ending = end.driveRefused ? RunEnding::DriveRefused
                             : end.fault      ? RunEnding::Fault
                                              : RunEnding::Finished;
    const ControlsAfterRun after = ControlsAfter(ending);
    if (ending == RunEnding::Fault)
        ReportRunTimeError(*end.fault);
    if (after.offerRedo)
        EnableControl(kChkRedo, true);
    SetRunControls(true);
    EnableControl(kBtnSelectFile, after.selectFile);
    EnableControl(kBtnReadFile, after.readFile, kBtnSelectFile);
    if (after.focus == FocusAfterRun::ReadFile)
        MoveFocus(kBtnReadFile);
    else if (after.focus == FocusAfterRun::SelectFile)
        MoveFocus(kBtnSelectFile);
    return end;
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
    mSizeBox.Show(size);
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

SizeCheck FrmCorvale::RunPendingSizeCheck() {
    return mSizeBox.RunPendingCheck(mGuard.Running());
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
