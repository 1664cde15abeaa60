// The buffer-size box: checking what the user typed when the focus leaves it.
#include "app/frm_corvale.h"
#include "buffer/size_rules.h"
#include "text/number_format.h"

namespace corvale {

void FrmCorvale::OnSizeBoxKillFocus() {
    if (suppressSizeCheck_ > 0)
        return;
    // Only a move to another control of this window checks the size; losing the activation
    // (another program, one of our own message boxes) does not.
    HWND focus = GetFocus();
    HWND combo = Control(kCmbBufferSize);
    if (!focus || !IsChild(hwnd_, focus) || focus == combo || IsChild(combo, focus))
        return;
    sizeCheckPending_ = true;
    // A message box cannot be shown inside a kill-focus notification: check a moment later.
    PostMessageW(hwnd_, kMsgCheckBufferSize, 0, 0);
}

FrmCorvale::SizeCheck FrmCorvale::RunPendingSizeCheck() {
    if (!sizeCheckPending_)
        return SizeCheck::Accepted;
    sizeCheckPending_ = false;
    return CheckBufferSize();
}

FrmCorvale::SizeCheck FrmCorvale::CheckBufferSize() {
    const std::optional<int32_t> size =
        ParseBufferSize(ControlText(kCmbBufferSize), t_, ParseLocaleNumber);
    if (size) {
        try {
            ApplyBufferSize(*size);
        } catch (const RunTimeFault& fault) {
            // The old buffer, both sizes and the box's text stay in force.
            ReportRunTimeError(fault);
            return SizeCheck::Failed;
        }
        mRequestedSize = *size;
        return SizeCheck::Accepted;
    }

    HWND combo = Control(kCmbBufferSize);
    SetControlText(kCmbBufferSize, Grouped(static_cast<uint64_t>(mDefaultSize)));
    // The button pressed on the way out must not see its mouse-up as a click.
    ReleaseCapture();
    ShowMessage(mBadSizeMessage, t_.txtFormCaption, MB_OK);
    ++suppressSizeCheck_;
    SetFocus(combo);
    --suppressSizeCheck_;
    const int length = GetWindowTextLengthW(combo);
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
    return SizeCheck::Refused;
}

void FrmCorvale::OnFreeBuffer() {
    try {
        ApplyBufferSize(1);
    } catch (const RunTimeFault& fault) {
        ReportRunTimeError(fault);
    }
}

} // namespace corvale
