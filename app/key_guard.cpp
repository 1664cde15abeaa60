#include "app/key_guard.h"

#include "app/window_rules.h"

namespace corvale {

static_assert(kMsgKeyDown == WM_KEYDOWN && kMsgKeyUp == WM_KEYUP &&
                  kMsgGetDialogCode == WM_GETDLGCODE && kKeySpace == VK_SPACE &&
                  kDialogCodeDefaultButton == DLGC_DEFPUSHBUTTON &&
                  kDialogCodePlainButton == DLGC_UNDEFPUSHBUTTON,
              "the exit button's messages and codes as the system numbers them");

void KeyGuard::Attach(HWND button) {
    mSubclass.Attach(button, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
        return HandleButtonMessage(msg, wParam, lParam);
    });
}

LRESULT KeyGuard::HandleButtonMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (mDropped && mDropped(msg, wParam))
        return 0;
    if (ExitButtonDropsKey(mOn, msg, wParam))
        return 0;
    const LRESULT result = mSubclass.CallPrevious(msg, wParam, lParam);
    return static_cast<LRESULT>(ExitButtonDialogCode(mOn, msg, result));
}

} // namespace corvale
