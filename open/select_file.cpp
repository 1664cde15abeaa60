// Choosing the file with the open dialog and opening it for reading.
#include "app/frm_corvale.h"

#include <commdlg.h>

#include "errors/system_error_text.h"
#include "open/cut_at_nul.h"
#include "open/dir_search.h"
#include "open/direct_open.h"
#include "text/decimal.h"

namespace corvale {

void FrmCorvale::OnRedo() {
    ToggleCheck(kChkRedo);
    mRedo = IsChecked(kChkRedo) && !mFilePath.empty();
}

void FrmCorvale::CloseFile() {
    mFileHandle.reset();
}

void FrmCorvale::OnSelectFile() {
    // The directory search lets events run once; a second click then must not open over
    // the first, and no open may replace the handle of a running read.
    if (inSelectFile_ || inRun_)
        return;
    inSelectFile_ = true;

    CloseFile();
    EnableControl(kBtnReadFile, false, kBtnSelectFile);

    OPENFILENAMEW dialog{};
    std::wstring filter =
        t_.txtFilterName + t_.txtNul + t_.txtFilterPattern + t_.txtNul + t_.txtNul;
    wchar_t file[260];
    wchar_t fileTitle[260];
    bool chosen = true;
    do {
        if (mRedo)
            break;
        std::fill(std::begin(file), std::end(file), L'\0');
        std::fill(std::begin(fileTitle), std::end(fileTitle), L'\0');
        // The older record layout, whose size differs between 32 and 64 bits.
        dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
        dialog.hwndOwner = hwnd_;
        dialog.hInstance = instance_;
        dialog.lpstrFilter = filter.c_str();
        dialog.lpstrFile = file;
        dialog.nMaxFile = ARRAYSIZE(file);
        dialog.lpstrFileTitle = fileTitle;
        dialog.nMaxFileTitle = ARRAYSIZE(fileTitle);
        dialog.lpstrTitle = t_.txtDialogTitle.c_str();
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_DONTADDTORECENT;
        if (GetOpenFileNameW(&dialog)) {
            mFilePath = TrimBlanks(CutAtNul(std::wstring(file, ARRAYSIZE(file))));
            continue;
        }
        if (ShowMessage(t_.txtNoFileChosen, t_.txtFormCaption, MB_RETRYCANCEL) != IDRETRY) {
            chosen = false;
            break;
        }
        mFilePath = t_.txtEmpty;
    } while (mFilePath.empty());

    if (chosen) {
        const SplitPath split = SplitAtLastSeparator(mFilePath, t_.txtPathSeparator[0]);
        mFolderPath = split.folder;
        if (IsChecked(kChkByPassErrors)) {
            OpenByDirectorySearch(mFolderPath, split.name);
        } else {
            for (;;) {
                DirectOpen opened = OpenDirect(mFilePath, IsChecked(kChkUnicode));
                mFilePath = opened.path;
                if (opened.file) {
                    mFileHandle = std::move(opened.file);
                    break;
                }
                const std::wstring crlf = L"\r\n";
                const std::wstring prompt = t_.txtOpenFailed + crlf + crlf + t_.txtCodeLabelLong +
                                            Decimal(opened.error) + t_.txtCodeSeparator +
                                            SystemErrorText(opened.error, t_);
                // Retry tries the same open again, for a file another program held.
                if (ShowMessage(prompt, t_.txtFormCaption, MB_RETRYCANCEL) != IDRETRY)
                    break;
            }
        }
        if (mFileHandle) {
            EnableControl(kBtnReadFile, true);
            MoveFocus(kBtnReadFile);
        }
    }

    inSelectFile_ = false;
    if (exitRequested_)
        Exit();
}

void FrmCorvale::OpenByDirectorySearch(const std::wstring& folder, const std::wstring& name) {
    SearchOpen opened = corvale::OpenByDirectorySearch(folder, name, IsChecked(kChkUnicode), t_,
                                                       [this] { PumpEvents(); });
    if (opened.entryTaken)
        mFilePath = opened.filePath;
    mFileHandle = std::move(opened.file);
    if (!opened.logLine.empty()) {
        AppendLogLine(opened.logLine);
        RepaintLog();
    }
}

} // namespace corvale
