/*
 * Sorts window commands and frame presses that arrive during a run into pass, ignore or answer
 * afterwards, by comparing codes alone; no state is kept, and acting on the verdict is left to the
 * caller.
 */
#include "app/run_input.h"

namespace corvale {

DuringRun SystemCommandDuringRun(unsigned long long wParam) {
    // The low four bits are the system's own (the hit-test of a mouse-started move, say).
    switch (static_cast<unsigned>(wParam & 0xFFF0u)) {
    // A wParam of 0xF063, for one, masks to 0xF060 and lands here.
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
    // Tested first, so a right press on the close box passes instead of counting as a close.
    if (rightButton)
        return hitTest == kHitCaption || hitTest == kHitSystemMenu ? DuringRun::Ignore
                                                                   : DuringRun::Pass;
    return hitTest == kHitClose ? DuringRun::AfterRun : DuringRun::Pass;
}

DuringRun LogFramePressDuringRun(unsigned press, unsigned long long hitTest) {
    // Other press codes, such as 0x00A4 for the right button, leave this false and pass even on a
    // bar.
    const bool left = press == kPressLeft || press == kPressLeftDouble;
    const bool onABar = hitTest == kHitHorizontalBar || hitTest == kHitVerticalBar;
    return left && onABar ? DuringRun::Ignore : DuringRun::Pass;
}

} // namespace corvale
