#include "buffer/size_box.h"

#include "buffer/size_rules.h"
#include "text/number_format.h"
#include "win/handles.h"

namespace corvale {

void SizeBox::Attach(HWND owner, HWND box) {
    mOwner = owner;
    mBox = box;
}

void SizeBox::Show(int32_t size) {
    SetWindowTextW(mBox, Grouped(size).c_str());
}

void SizeBox::OnKillFocus() {
    if (mOwnFocusMoves > 0)
        return;
    // Only a move to another control of this window checks the size; losing the activation
    // (another program, one of our own message boxes) does not.
    HWND focus = GetFocus();
    if (!focus || !IsChild(mOwner, focus) || focus == mBox || IsChild(mBox, focus))
        return;
    mCheckPending = true;
    // A message box cannot be shown inside a kill-focus notification: check a moment later.
    PostMessageW(mOwner, kMsgCheckBufferSize, 0, 0);
}

SizeCheck SizeBox::RunPendingCheck(bool running) {
    if (!mCheckPending)
        return SizeCheck::Accepted;
    mCheckPending = false;
    // The buffer is in use under a running read: no check may replace it.
    if (running)
        return SizeCheck::Accepted;
    return Check();
}

SizeCheck SizeBox::Check() {
    const SizeCheckOutcome outcome = mBuffer.Check(Text(), mTexts, ParseLocaleNumber);
    switch (outcome.result) {
    case SizeCheck::Accepted:
        mWindow.ShowBufferSize(outcome.size);
        break;
    case SizeCheck::Failed:
        // The old buffer and both sizes stay in force, and the box shows the size in force.
        Show(mBuffer.BufferSize());
        mWindow.ReportRunTimeError(*outcome.fault);
        break;
    case SizeCheck::Refused: {
        Show(mBuffer.DefaultSize());
        // The button pressed on the way out must not see its mouse-up as a click.
        ReleaseCapture();
        mWindow.ShowMessage(
            ComposeBadSizeMessage(mTexts, Grouped(mBuffer.DefaultSize()), mWindow.ExitCaption()),
            mTexts.txtFormCaption, MB_OK);
        SetFocusQuietly(mBox);
        const int length = GetWindowTextLengthW(mBox);
        SendMessageW(mBox, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
        break;
    }
    }
    return outcome.result;
}

void SizeBox::SetFocusQuietly(HWND target) {
    ++mOwnFocusMoves;
    const auto done = ScopeExit([this] { --mOwnFocusMoves; });
    SetFocus(target);
}

std::wstring SizeBox::Grouped(int32_t size) const {
    return FormatByPattern(static_cast<uint64_t>(size), mTexts.fmtCount);
}

std::wstring SizeBox::Text() const {
    const int length = GetWindowTextLengthW(mBox);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(mBox, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

} // namespace corvale
