/*
 * Free functions sort system commands, frame presses and control messages into pass, ignore or
 * answer after the run, from their codes alone. RunGuard applies them only while mBusy is Running,
 * and turns each verdict into handled or not. An exit or a close that has to wait is kept as a
 * flag. The caller brackets a command with Begin and End, and looks at the flags after End.
 */
#include "app/run_guard.h"

#include "app/layout.h"

namespace corvale {

// A move started with the mouse can arrive as 0xF012: masked it is 0xF010, kCommandMove, and is
// ignored.
DuringRun SystemCommandDuringRun(unsigned long long wParam) {
    // The low four bits are the system's own (the hit-test of a mouse-started move, say).
    switch (static_cast<unsigned>(wParam & 0xFFF0u)) {
    case kCommandClose:
        return DuringRun::AfterRun;
    case kCommandKeyMenu:
    case kCommandMouseMenu:
    case kCommandMove:
    case kCommandSize:
    case kCommandHScroll:
    case kCommandVScroll:
        return DuringRun::Ignore;
    default:
        return DuringRun::Pass;
    }
}

DuringRun FramePressDuringRun(bool rightButton, unsigned long long hitTest) {
    if (rightButton)
        return hitTest == kHitCaption || hitTest == kHitSystemMenu ? DuringRun::Ignore
                                                                   : DuringRun::Pass;
    return hitTest == kHitClose ? DuringRun::AfterRun : DuringRun::Pass;
}

DuringRun LogFramePressDuringRun(unsigned press, unsigned long long hitTest) {
    const bool left = press == kPressLeft || press == kPressLeftDouble;
    const bool onABar = hitTest == kHitHorizontalBar || hitTest == kHitVerticalBar;
    return left && onABar ? DuringRun::Ignore : DuringRun::Pass;
}

DuringRun ControlMessageDuringRun(unsigned msg, unsigned long long wParam, bool log) {
    switch (msg) {
    case kMsgSysCommand:
        return SystemCommandDuringRun(wParam);
    case kPressLeft:
    case kPressLeftDouble:
        // For these two messages wParam carries the hit-test code, not key or button flags.
        return LogFramePressDuringRun(msg, wParam);
    case kMsgHScroll:
    case kMsgVScroll:
    case kMsgMouseWheel:
    case kMsgMouseHWheel:
    case kMsgContextMenu:
        return DuringRun::Ignore;
    case kMsgKeyDown:
        // The key range counts for the log alone: the same arrow key sent to another control
        // passes.
        return log && wParam >= kFirstMoveKey && wParam <= kLastMoveKey ? DuringRun::Ignore
                                                                        : DuringRun::Pass;
    case kMsgChar:
    case kMsgLeftDown:
    case kMsgLeftDouble:
        return log ? DuringRun::Ignore : DuringRun::Pass;
    default:
        return DuringRun::Pass;
    }
}

// After a false the caller must not call End, which sets Idle unconditionally and would release
// the command already under way.
bool RunGuard::Begin(Busy what) {
    if (mBusy != Busy::Idle)
        return false;
    mBusy = what;
    return true;
}

bool RunGuard::Reaches(int controlId, bool enabled) const {
    if (!Running())
        return true;
    switch (controlId) {
    case kBtnByeBye:
        return true;
    case kChkUnicode:
    case kChkByPassErrors:
    case kChkRedo:
        return enabled;
    default:
        return false;
    }
}

bool RunGuard::Answer(DuringRun answer) {
    // A box inside a run would hold its reads and count in its figure: the refusal of a close
    // waits for the run's end.
    if (answer == DuringRun::AfterRun)
        mCloseRefusalPending = true;
    // Ignore and AfterRun both count as handled; they differ only in the flag set above.
    return answer != DuringRun::Pass;
}

bool RunGuard::AnswerSystemCommand(unsigned long long command) {
    // The test of Running comes first, so that outside a run no refusal is recorded and the
    // command passes.
    return Running() && Answer(SystemCommandDuringRun(command));
}

bool RunGuard::AnswerFramePress(bool rightButton, unsigned long long hitTest) {
    return Running() && Answer(FramePressDuringRun(rightButton, hitTest));
}

bool RunGuard::AnswerControlMessage(unsigned msg, unsigned long long wParam, bool log) {
    // Tested ahead of Running, because a control's close is swallowed when idle too.
    if (msg == kMsgClose)
        return true;
    return Running() && Answer(ControlMessageDuringRun(msg, wParam, log));
}

bool RunGuard::AskExit() {
    // The window is never destroyed under a command under way: it ends the program itself.
    if (mBusy != Busy::Idle) {
        // Nothing resets this flag: once an exit has been held back it stays pending.
        mExitPending = true;
        return false;
    }
    return true;
}

bool RunGuard::TakeCloseRefusal() {
    // Called while still busy, this answers false and keeps the request for a later call.
    const bool pending = mCloseRefusalPending && Idle();
    if (pending)
        mCloseRefusalPending = false;
    return pending;
}

} // namespace corvale
