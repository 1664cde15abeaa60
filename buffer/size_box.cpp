/*
 * Checks the size box's text in two steps once the focus has left it. OnKillFocus sets a pending
 * flag and posts a message; RunPendingCheck consumes the flag and has the buffer state judge the
 * text. Check then turns the outcome into what the box shows, messages and focus.
 */
#include "buffer/size_box.h"

#include "buffer/size_box_rules.h"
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
    HWND focus = GetFocus();
    FocusLeavingBox move;
    // SetFocus sends the kill-focus notification before it returns, so the count is still raised
    // here when SetFocusQuietly moved the focus.
    move.programsOwn = mOwnFocusMoves > 0;
    move.toThisWindow = focus && IsChild(mOwner, focus);
    move.toTheBox = focus && (focus == mBox || IsChild(mBox, focus));
    if (!SizeCheckDue(move))
        return;
    mCheckPending = true;
    // A message box cannot be shown inside a kill-focus notification: check a moment later.
    PostMessageW(mOwner, kMsgCheckBufferSize, 0, 0);
}

SizeCheck SizeBox::RunPendingCheck(bool running) {
    if (!mCheckPending)
        return SizeCheck::Accepted;
    // Cleared before Check, whose message box pumps messages: a second call arriving meanwhile
    // finds nothing pending.
    mCheckPending = false;
    // The buffer is in use under a running read: no check may replace it.
    if (running)
        return SizeCheck::Accepted;
    return Check();
}

SizeCheck SizeBox::Check() {
    const SizeCheckOutcome outcome = mBuffer.Check(Text(), mTexts, ParseLocaleNumber);
    const SizeCheckEffect effect = SizeCheckEffectOf(outcome.result);
    switch (effect.box) {
    case BoxShows::AcceptedSize:
        mWindow.ShowBufferSize(outcome.size);
        break;
    case BoxShows::SizeInForce:
        Show(mBuffer.BufferSize());
        break;
    case BoxShows::DefaultSize:
        Show(mBuffer.DefaultSize());
        break;
    }
    if (effect.releaseMouse)
        ReleaseCapture();
    // The fault is filled only for Failed, so an effect that reports one must belong to that
    // result.
    if (effect.reportFault)
        mWindow.ReportRunTimeError(*outcome.fault);
    if (effect.explainRefusal)
        mWindow.ShowMessage(
            ComposeBadSizeMessage(mTexts, Grouped(mBuffer.DefaultSize()), mWindow.ExitCaption()),
            mTexts.txtFormCaption, MB_OK);
    if (effect.backToBox) {
        SetFocusQuietly(mBox);
        const int length = GetWindowTextLengthW(mBox);
        SendMessageW(mBox, CB_SETEDITSEL, 0, MAKELPARAM(0, length));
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
    // One extra character holds the terminator; the resize below drops it, and a failed copy gives
    // an empty text.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(mBox, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

} // namespace corvale
