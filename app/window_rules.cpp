#include "app/window_rules.h"

namespace corvale {

ControlsAfterRun ControlsAfter(RunEnding ending) {
    switch (ending) {
    case RunEnding::DriveRefused:
        // Nothing was read: the same file can be tried again.
        return {true, true, false, FocusAfterRun::ReadFile};
    case RunEnding::Fault:
        // As after any run that read: the next run waits for the next open.
        return {true, false, true, FocusAfterRun::Stays};
    case RunEnding::Finished:
        break;
    }
    return {true, false, true, FocusAfterRun::SelectFile};
}

bool ExitButtonDropsKey(bool runReads, unsigned msg, unsigned long long key) {
    return runReads && (msg == kMsgKeyDown || msg == kMsgKeyUp) && key == kKeySpace;
}

long long ExitButtonDialogCode(bool runReads, unsigned msg, long long code) {
    // The dialog manager sends a default button's click itself when Enter is pressed on it.
    if (runReads && msg == kMsgGetDialogCode && (code & kDialogCodeDefaultButton))
        return (code & ~kDialogCodeDefaultButton) | kDialogCodePlainButton;
    return code;
}

} // namespace corvale
