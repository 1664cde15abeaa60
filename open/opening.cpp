#include "open/opening.h"

#include <new>

#include "errors/system_error_text.h"
#include "open/dir_search.h"
#include "open/direct_open.h"
#include "open/open_dialog.h"
#include "path/split_path.h"

namespace corvale {

void Opening::Attach(HWND owner, HINSTANCE instance) {
    mOwner = owner;
    mInstance = instance;
}

bool Opening::ChooseAndOpen() {
    if (!ChooseFile())
        return false;
    const SplitPath split = SplitAtLastSeparator(mFile.path, mTexts.txtPathSeparator[0]);
    mFile.folder = split.folder;
    if (mWindow.BypassOpenErrors())
        OpenThroughSearch(split.name);
    else
        OpenDirectly();
    return static_cast<bool>(mFile.handle);
}

bool Opening::ChooseFile() {
    // With redo set the last path is taken again; otherwise the dialog, until a path comes
    // back or the user gives up. An exit asked for while the dialog or the box is up ends the
    // program as it closes: nothing is opened and nothing more is shown.
    do {
        if (mFile.redo)
            break;
        const std::optional<std::wstring> chosen = ShowOpenDialog(mOwner, mInstance, mTexts);
        if (mWindow.ExitAsked())
            return false;
        if (chosen) {
            mFile.path = *chosen;
            continue;
        }
        const int answer =
            mWindow.ShowMessage(mTexts.txtNoFileChosen, mTexts.txtFormCaption, MB_RETRYCANCEL);
        if (mWindow.ExitAsked() || answer != IDRETRY)
            return false;
        mFile.path = mTexts.txtEmpty;
    } while (mFile.path.empty());
    return true;
}

void Opening::OpenDirectly() {
    for (;;) {
        DirectOpen opened = OpenDirect(mFile.path, mWindow.UnicodeCalls(), mTexts);
        mFile.path = opened.path;
        if (opened.file) {
            mFile.handle = std::move(opened.file);
            return;
        }
        // Retry tries the same open again, for a file another program held.
        const int answer =
            mWindow.ShowMessage(SystemErrorMessage(mTexts.txtOpenFailed, opened.error, mTexts),
                                mTexts.txtFormCaption, MB_RETRYCANCEL);
        if (mWindow.ExitAsked() || answer != IDRETRY)
            return;
    }
}

void Opening::OpenThroughSearch(const std::wstring& name) {
    SearchOpen opened = corvale::OpenByDirectorySearch(mFile.folder, name, mWindow.UnicodeCalls(),
                                                       mTexts, [this] { mWindow.LetEventsRun(); });
    if (opened.entryTaken)
        mFile.path = opened.filePath;
    mFile.handle = std::move(opened.file);
    if (opened.failureCode != 0)
        RecordFailure(opened.label, opened.failureCode);
}

void Opening::RecordFailure(CodeLabel label, uint32_t code) {
    try {
        mLog.AddFailure(label, code, SystemErrorText(code, mTexts));
    } catch (const RunTimeFault& fault) {
        mWindow.ReportRunTimeError(fault);
    } catch (const std::bad_alloc&) {
        mWindow.ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
    }
    if (!mView.ShowAll())
        mWindow.ReportRunTimeError(RunTimeFault(kFaultOutOfMemory));
}

} // namespace corvale
